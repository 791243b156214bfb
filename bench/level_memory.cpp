// Fifty English levels played as a player plays them, against the first of them: the game launches with
// no content server (so it plays the shipped word list), finds every served picture already downloaded
// into its data folder, and each level is spelled by tapping the pool's tiles and left through the
// level-complete screen. The figure is the highest resident set size from the end of level 1 to the end
// of level 50 over the resident set size at the end of level 1 (goal: at most 1.2): whatever a level
// builds (its pictures, its level-complete screen) must be let go again by the levels after it.
//
// Each repetition plays in a child process of its own, so memory that an earlier repetition left in the
// allocator never lifts a later baseline. The peak is the larger of the resident set sampled after every
// level and the kernel's high-water mark, reset when level 1 is done, so a level's passing peak counts
// as well as its end.

#include "GameSettingsNaming.h"
#include "ChildPath.h"
#include "GameApplication.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "LetterLayer.h"
#include "MainMenuLayer.h"
#include "WinLayer.h"

#include "stage/io/FileUtils.h"
#include "stage/net/HttpClient.h"
#include "stage/nodes/Label.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The game's settings names, before anything reads the settings.
[[maybe_unused]] const bool kSettingsNamed = (nameGameSettings(), true);

constexpr int kLevels = 50;
constexpr double kFlight = 0.6;       // a tile flies for at most 0.5 s
constexpr double kSettle = 1.5;       // the game screen's entering timelines
constexpr double kLevelComplete = 10; // 2 s to the level-complete screen, 5.2 s on it
constexpr double kSplashToMenu = 5;   // the splash's two 0.1 s waits and its 0.5 s fade, with room
constexpr double kMenuOpening = 1.5;  // the menu's opening brings the play button in
constexpr int kDialogBackPresses = 3; // the rate-us dialog: the bonus, then the rating's close
// Nothing can listen on port 0: the word-list request is refused at once, as with no network.
constexpr const char* kNoContentServer = "http://127.0.0.1:0";
const std::filesystem::path kSource = LEXIVIEW_SOURCE_DIR;

// ---- resident set size --------------------------------------------------------------------------

/// A "Vm..." line of /proc/self/status in bytes, or 0 when it cannot be read.
double statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(field + ":"))
            return std::strtod(line.c_str() + field.size() + 1, nullptr) * 1024;
    }
    return 0;
}

/// Lets the high-water mark start again from the resident set as it stands.
bool resetPeak() {
    std::ofstream clearRefs("/proc/self/clear_refs");
    clearRefs << "5";
    clearRefs.flush();
    return static_cast<bool>(clearRefs);
}

struct Measures {
    double afterLevel1 = 0;
    double peak = 0;
};

// ---- a player in the headless engine ------------------------------------------------------------

template <class T> T* runningLayer() {
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (!scene || scene->childCount() == 0 || stage::Director::shared().isInTransition()) return nullptr;
    return dynamic_cast<T*>(scene->children()[0]);
}

template <class T> T* findBelow(stage::Node& node) {
    if (auto* found = dynamic_cast<T*>(&node)) return found;
    for (stage::Node* child : node.children()) {
        if (T* found = findBelow<T>(*child)) return found;
    }
    return nullptr;
}

class Player {
  public:
    explicit Player(stage::TestHost& host) : host_(host) {}

    /// Launch, the refused word-list request, the splash's fade and the menu's play button.
    bool startPlaying(GameApplication& application) {
        if (!application.run()) return false;
        // The refusal comes back on the HTTP client's thread, in real time.
        for (int wait = 0; wait < 5000 && stage::HttpClient::shared().pendingCount() > 0; ++wait) {
            host_.advanceFrame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!runUntil([] { return runningLayer<MainMenuLayer>() != nullptr; }, kSplashToMenu)) return false;
        host_.advanceSeconds(kMenuOpening);
        stage::Node* play = childAtPath(runningLayer<MainMenuLayer>(), {3, 0, 1});
        if (!play) return false;
        tapCentre(*play);
        return settleOnGameScreen();
    }

    /// Spells the current word on the tiles, then waits through the level-complete screen; true when
    /// the game has moved on to the next level.
    bool playLevel() {
        const GameManager& game = *GameManager::sharedGameManager();
        const int level = game.getLevel();
        for (const std::string& letter : lettersOf(game.getCurrentWord().word.str())) {
            if (!tapTile(letter)) return false;
            host_.advanceSeconds(kFlight);
        }
        if (!runUntil([] { return runningLayer<WinLayer>() != nullptr; }, kLevelComplete)) return false;
        return settleOnGameScreen() && game.getLevel() == level + 1;
    }

  private:
    bool runUntil(const std::function<bool()>& done, double seconds) {
        for (double waited = 0; !done(); waited += stage::Director::shared().frameInterval()) {
            if (waited > seconds) return false;
            host_.advanceFrame();
        }
        return true;
    }

    bool settleOnGameScreen() {
        if (!runUntil([] { return runningLayer<GameLayer>() != nullptr; }, kLevelComplete)) return false;
        host_.advanceSeconds(kSettle);
        // The rate-us dialog of levels 20, 30 and so on: the player takes the bonus and declines.
        for (int press = 0; press < kDialogBackPresses && GameManager::touchState > 0; ++press) {
            host_.pressBack();
            host_.advanceSeconds(kSettle);
        }
        return GameManager::touchState == 0;
    }

    void tapCentre(const stage::Node& node) {
        const stage::Size size = node.contentSize();
        host_.tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    /// Taps a tile in the pool that shows `letter`; false when none does.
    bool tapTile(const std::string& letter) {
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

    /// One letter a byte, or two for a letter led by 0xC3 and above.
    static std::vector<std::string> lettersOf(const std::string& word) {
        std::vector<std::string> letters;
        for (std::size_t i = 0; i < word.size();) {
            const std::size_t length = static_cast<unsigned char>(word[i]) >= 0xC3 ? 2 : 1;
            letters.push_back(word.substr(i, length));
            i += length;
        }
        return letters;
    }

    stage::TestHost& host_;
};

/// The whole game in this process: fifty levels, measured after each.
bool playFiftyLevels(const std::filesystem::path& dataFolder, Measures& measures) {
    setenv("LEXIVIEW_SETTINGS", (dataFolder / "no-settings.conf").c_str(), 1);
    setenv("LEXIVIEW_DATA_DIR", (dataFolder.string() + "/").c_str(), 1);
    setenv("LEXIVIEW_CONTENT_URL", kNoContentServer, 1);
    setenv("LEXIVIEW_REGION", "GB", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1); // the sounds play, to no loudspeaker
    stage::FileUtils::shared().setResourceRoot((kSource / "Resources").string());

    stage::TestHost host({.frameSize = {480, 800}});
    GameApplication application;
    Player player(host);
    if (!player.startPlaying(application)) return false;
    bool peakReset = false;
    for (int level = 1; level <= kLevels; ++level) {
        if (!player.playLevel()) {
            std::fprintf(stderr, "level %d could not be played\n", level);
            return false;
        }
        const double resident = statusBytes("VmRSS");
        if (level == 1) {
            measures.afterLevel1 = resident;
            peakReset = resetPeak();
        }
        measures.peak = std::max(measures.peak, resident);
    }
    if (peakReset) measures.peak = std::max(measures.peak, statusBytes("VmHWM"));
    return true;
}

/// A fresh data folder holding every picture the content server serves for English.
std::filesystem::path dataFolderWithPictures() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    const std::filesystem::path folder = pattern;
    for (const auto& entry : std::filesystem::directory_iterator(kSource / "content/images_en")) {
        if (entry.path().extension() == ".jpg")
            std::filesystem::copy_file(entry.path(), folder / entry.path().filename());
    }
    return folder;
}

/// Plays the fifty levels in a child process; false when the child did not finish them.
bool measureInChild(Measures& measures) {
    const std::filesystem::path folder = dataFolderWithPictures();
    int channel[2];
    if (pipe(channel) != 0) std::abort();
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        Measures measured;
        const bool told =
            playFiftyLevels(folder, measured) &&
            write(channel[1], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
        _exit(told ? 0 : 1); // the game is measured: no need to take it down piece by piece
    }
    close(channel[1]);
    const bool read = ::read(channel[0], &measures, sizeof measures) == static_cast<ssize_t>(sizeof measures);
    close(channel[0]);
    int status = 0;
    waitpid(child, &status, 0);
    std::filesystem::remove_all(folder);
    return read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void BM_FiftyLevels(benchmark::State& state) {
    Measures measures;
    for (auto _ : state) {
        if (!measureInChild(measures)) {
            state.SkipWithError("the fifty levels could not be played");
            return;
        }
    }
    state.counters["rss_after_level_1"] = measures.afterLevel1;
    state.counters["peak_rss"] = measures.peak;
}

BENCHMARK(BM_FiftyLevels)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
