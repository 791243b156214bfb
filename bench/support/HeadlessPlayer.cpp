#include "HeadlessPlayer.h"

#include "ChildPath.h"
#include "GameApplication.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "GameSettingsNaming.h"
#include "LetterLayer.h"
#include "MainMenuLayer.h"
#include "WinLayer.h"

#include "stage/net/HttpClient.h"
#include "stage/nodes/Label.h"
#include "stage/testing/TestHost.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace bench_support {

namespace {

constexpr double kFlight = 0.6;       // a tile flies for at most 0.5 s
constexpr double kSettle = 1.5;       // the game screen's entering timelines
constexpr double kLevelComplete = 10; // 2 s to the level-complete screen, 5.2 s on it
constexpr double kSplashToMenu = 5;   // the splash's two 0.1 s waits and its 0.5 s fade, with room
constexpr double kMenuOpening = 1.5;  // the menu's opening brings the play button in
constexpr int kDialogBackPresses = 3; // the rate-us dialog: the bonus, then the rating's close

template <class T> T* findBelow(stage::Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (stage::Node* child : node.children()) {
        if (T* found = findBelow<T>(*child)) return found;
    }
    return nullptr;
}

/// One letter a byte, or two for a letter led by 0xC3 and above.
std::vector<std::string> lettersOf(const std::string& word) {
    std::vector<std::string> letters;
    for (std::size_t i = 0; i < word.size();) {
        const std::size_t length = static_cast<unsigned char>(word[i]) >= 0xC3 ? 2 : 1;
        letters.push_back(word.substr(i, length));
        i += length;
    }
    return letters;
}

} // namespace

void useBenchEnvironment(const std::string& dataFolder) {
    nameGameSettings();
    setenv("LEXIVIEW_SETTINGS", (dataFolder + "/no-settings.conf").c_str(), 1);
    setenv("LEXIVIEW_DATA_DIR", (dataFolder + "/").c_str(), 1);
    setenv("LEXIVIEW_CONTENT_URL", kNoContentServer, 1);
    setenv("LEXIVIEW_REGION", "GB", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the sounds play, to no loudspeaker
}

bool HeadlessPlayer::launch(GameApplication& application) {
    return application.run();
}

bool HeadlessPlayer::splashToMenu() {
    // The refusal comes back on the HTTP client's thread, in real time.
    for (int wait = 0; wait < 5000 && stage::HttpClient::shared().pendingCount() > 0; ++wait) {
        host_.advanceFrame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!runUntil([] { return runningLayer<MainMenuLayer>() != nullptr; }, kSplashToMenu)) return false;
    host_.advanceSeconds(kMenuOpening);
    return true;
}

bool HeadlessPlayer::playFromMenu() {
    stage::Node* play = childAtPath(runningLayer<MainMenuLayer>(), {3, 0, 1});
    if (!play) return false;
    tapCentre(*play);
    return settleOnGameScreen();
}

bool HeadlessPlayer::spellWord() {
    const GameManager& game = *GameManager::sharedGameManager();
    for (const std::string& letter : lettersOf(game.getCurrentWord().word.str())) {
        if (!tapTile(letter)) return false;
        host_.advanceSeconds(kFlight);
    }
    return true;
}

bool HeadlessPlayer::playLevel() {
    const int level = GameManager::sharedGameManager()->getLevel();
    if (!spellWord()) return false;
    if (!runUntil([] { return runningLayer<WinLayer>() != nullptr; }, kLevelComplete)) return false;
    return settleOnGameScreen() && GameManager::sharedGameManager()->getLevel() == level + 1;
}

bool HeadlessPlayer::runUntil(const std::function<bool()>& done, double seconds) {
    for (double waited = 0; !done(); waited += stage::Director::shared().frameInterval()) {
        if (waited > seconds) return false;
        host_.advanceFrame();
    }
    return true;
}

bool HeadlessPlayer::settleOnGameScreen() {
    if (!runUntil([] { return runningLayer<GameLayer>() != nullptr; }, kLevelComplete)) return false;
    host_.advanceSeconds(kSettle);
    // The rate-us dialog of levels 20, 30 and so on: the player takes the bonus and declines.
    for (int press = 0; press < kDialogBackPresses && GameManager::touchState > 0; ++press) {
        host_.pressBack();
        host_.advanceSeconds(kSettle);
    }
    return GameManager::touchState == 0;
}

void HeadlessPlayer::tapCentre(const stage::Node& node) {
    const stage::Size size = node.contentSize();
    host_.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

bool HeadlessPlayer::tapSlot(int index) {
    auto* board = findBelow<LetterLayer>(*GameManager::nodeGameLayer);
    if (!board) return false;
    for (stage::Node* row : board->children()) {
        if (row->childCount() != kSlotCount) continue;
        if (stage::Node* slot = row->childByTag(index)) {
            tapCentre(*slot);
            return true;
        }
    }
    return false;
}

bool HeadlessPlayer::tapTile(const std::string& letter) {
    auto* board = findBelow<LetterLayer>(*GameManager::nodeGameLayer);
    if (!board) return false;
    for (stage::Node* row : board->children()) {
        if (row->childCount() != kPoolSize) continue;
        for (stage::Node* tile : row->children()) {
            auto* label = dynamic_cast<stage::Label*>(tile->childByTag(LetterLayer::kLetterLabelTag));
            if (!tile->isVisible() || !label || label->string() != letter) continue;
            host_.tap(tile->parent()->convertToWorldSpace(tile->position()));
            return true;
        }
    }
    return false;
}

} // namespace bench_support
