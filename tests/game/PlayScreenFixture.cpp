#include "PlayScreenFixture.h"

#include <stage/io/FileUtils.h>
#include <stage/scene/Director.h>

#include <algorithm>
#include <filesystem>

namespace testing_support {

// Gives null for a null piece and for one whose tagged child is not a label. The text helpers
// below dereference the result, so they need a piece that has its letter.
stage::Label* letterLabelOf(stage::Node* piece) {
    return piece ? dynamic_cast<stage::Label*>(piece->childByTag(LetterLayer::kLetterLabelTag)) : nullptr;
}

void PlayScreenTest::SetUp() {
    GameStateTest::SetUp();
    stage::FileUtils::shared().setResourceRoot(resourcesPath());
    // Table tests run several plays in one test: each starts without the last one's files.
    for (const auto& entry : std::filesystem::directory_iterator(stage::FileUtils::shared().writablePath()))
        std::filesystem::remove_all(entry.path());
    // Each test reads its own game screen, as a fresh process would.
    GameManager::nodeGameLayer = nullptr;
    game().letterPositions.fill(LetterPosition{});
}

// The host goes first and the base fixture last. The shared layer is released in between and its
// pointer cleared, so nothing later reaches it through GameManager.
void PlayScreenTest::TearDown() {
    host.reset();
    if (GameManager::nodeGameLayer) GameManager::nodeGameLayer->release();
    GameManager::nodeGameLayer = nullptr;
    GameStateTest::TearDown();
}

void PlayScreenTest::play(const std::string& words, int level, stage::TestHostOptions options,
                          const char* language) {
    host = std::make_unique<stage::TestHost>(options);
    sounds = &stage::RecordingSoundBackend::install();
    loadWords(language, words);
    // Has to come before the level and the letter order are set, since a first new game sets the
    // level and shuffles both arrays.
    game().newGame();
    GameManager::level = level;
    for (int j = 0; j < 14; ++j)
        GameManager::letterNodeShuffle[j] = GameManager::letterRemoves[j] = j;
    // Keeps the relation a new game sets up: letterNodeFixed equals letterNodeShuffle[13], which
    // is 13 in file order.
    GameManager::letterNodeFixed = 13;

    screen = GameLayer::buildShared();
    ASSERT_NE(screen, nullptr);
    board = dynamic_cast<LetterLayer*>(screen->children()[2]->children()[0]);
    ASSERT_NE(board, nullptr);
    menuScene = stage::Scene::create();
    stage::Director::shared().runWithScene(menuScene.get());
    auto* scene = stage::Scene::create();
    scene->addChild(screen);
    stage::Director::shared().pushScene(scene);
    host->advanceFrames(2);
    // The board slides in with the game screen's "Enter"; the tests start once it stands.
    screen->getAnimationManager()->runTimeline("Enter");
    host->advanceSeconds(1.0);
    // Drops the sounds of the opening, so a test sees just those it causes.
    takeSounds();
}

void PlayScreenTest::tapAt(stage::Node* node) {
    ASSERT_NE(node, nullptr);
    // A node's position is measured in its parent, so the parent converts it to the world point to
    // tap.
    host->tap(node->parent()->convertToWorldSpace(node->position()));
    host->advanceFrame();
}

void PlayScreenTest::tapTile(int j) {
    tapAt(tile(j));
}

void PlayScreenTest::tapSlot(int i) {
    tapAt(slot(i));
}

void PlayScreenTest::tapClearButton() {
    stage::Node* menu = board->children().back();
    ASSERT_EQ(menu->childCount(), 1u);
    tapAt(menu->children()[0]);
}

void PlayScreenTest::placeTiles(std::initializer_list<int> tiles) {
    for (int j : tiles) {
        tapTile(j);
        host->advanceSeconds(0.55);
    }
}

stage::Node* PlayScreenTest::slot(int i) const {
    return board->children()[2]->childByTag(i);
}

stage::Node* PlayScreenTest::tile(int j) const {
    return board->children()[3]->childByTag(j);
}

stage::Node* PlayScreenTest::mirror(int i) const {
    return screen->childByTag(7771)->childByTag(i);
}

std::string PlayScreenTest::slotText(int i) const {
    return letterLabelOf(slot(i))->string();
}

std::string PlayScreenTest::mirrorText(int i) const {
    return letterLabelOf(mirror(i))->string();
}

std::string PlayScreenTest::tileText(int j) const {
    return letterLabelOf(tile(j))->string();
}

bool PlayScreenTest::advanceUntilSound(const std::string& sound) {
    // The record is searched before each frame, so a sound played since the last takeSounds counts
    // at once, without waiting for a new one.
    for (int frame = 0; frame < 120; ++frame) {
        const auto& plays = sounds->plays();
        if (std::any_of(plays.begin(), plays.end(), [&](const auto& play) { return play.path == sound; }))
            return true;
        host->advanceFrame();
    }
    return false;
}

std::vector<std::string> PlayScreenTest::takeSounds() {
    std::vector<std::string> paths;
    for (const auto& each : sounds->plays())
        paths.push_back(each.path);
    sounds->clear();
    return paths;
}

WinLayer* PlayScreenTest::winScreen() const {
    stage::Scene* running = stage::Director::shared().runningScene();
    if (!running || running->childCount() == 0) return nullptr;
    return dynamic_cast<WinLayer*>(running->children()[0]);
}

bool PlayScreenTest::gameScreenRunning() const {
    return screen->isRunning() && screen->parent() == stage::Director::shared().runningScene();
}

} // namespace testing_support
