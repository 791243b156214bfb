// A frame of each of the game's screens, repainted whole, at 480 × 800 and at a phone's 1080 × 2160,
// against the least a frame of that size can cost: one full-frame blend of one picture over another,
// measured in the same run by plain code the compiler vectorises. Goals: every screen within 8 ms at 1080 ×
// 2160 and within 2 ms at 480 × 800; the level-complete screen, the busiest, within 10 times the floor.
//
// The real game runs at each size in a child process of its own (it launches once per process), with
// the renderer the host installs, no content server and the shipped first level. It is played to each
// screen in turn: splash, main menu, game screen, a tile in flight, the hint, coin-store, share, rate-us
// and downloader dialogs over the game screen, and the level-complete screen. On each, every frame
// runs the game's frame at the host's interval (so what moves, moves: the menu's pulse, the tile, the
// rays) and has the renderer paint all of it, not only what changed. The splash alone stands still,
// since its next frame would leave it.
//
// A repetition is the mean of 20 frames; the child measures five of them for each screen, which the
// benchmark's repetitions then report one by one (the run's medians are of five).

#include "support/FrameBlend.h"
#include "support/HeadlessPlayer.h"
#include "support/InChild.h"

#include "GameApplication.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "HintDialogLayer.h"
#include "LoadLayer.h"
#include "StoreDialogLayer.h"
#include "TopBar.h"
#include "WinLayer.h"

#include "stage/io/FileUtils.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"
#include "stage/testing/RecordingSoundBackend.h"
#include "stage/testing/TestHost.h"

#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRepetitions = 5;
constexpr int kFramesPerRepetition = 20;
constexpr double kDialogSettling = 0.6;     // a dialog's opening: the scene change and its timeline
constexpr double kTileTakingOff = 1.0 / 6;  // a tap's tile is well on its way
constexpr double kLevelCompleteOpening = 1; // the rays and stars are out

enum Screen {
    kFloor,
    kSplash,
    kMenu,
    kGameScreen,
    kTileInFlight,
    kHintDialog,
    kStoreDialog,
    kShareDialog,
    kRateUsDialog,
    kDownloader,
    kLevelComplete,
    kScreens
};

/// Seconds per frame of each screen's repetitions.
struct Measures {
    double seconds[kScreens][kRepetitions] = {};
};

struct FrameSize {
    int width, height;
};

// ---- the floor: one full-frame blend ---------------------------------------------------------------

void measureFloor(FrameSize size, Measures& measures) {
    const std::size_t pixels = static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height);
    std::vector<std::uint32_t> source(pixels), target(pixels, 0xff204060u);
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint32_t alpha = i % 256, grey = alpha / 2;
        source[i] = alpha << 24 | grey << 16 | grey << 8 | grey;
    }
    for (double& seconds : measures.seconds[kFloor]) {
        const Clock::time_point start = Clock::now();
        for (int frame = 0; frame < kFramesPerRepetition; ++frame) {
            bench_support::blendOver(source, target);
            benchmark::DoNotOptimize(target.data());
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count() / kFramesPerRepetition;
    }
}

// ---- the game's screens ----------------------------------------------------------------------------

class ScreenMeasurer {
  public:
    ScreenMeasurer(stage::TestHost& host, Measures& measures) : host_(host), measures_(measures) {}

    /// Frames of the screen as it stands, each painted whole; `beforeRepetition` runs first in each.
    void measure(
        Screen screen, double frameSeconds, const std::function<void()>& beforeRepetition = [] {}) {
        stage::Director& director = stage::Director::shared();
        for (double& seconds : measures_.seconds[screen]) {
            beforeRepetition();
            const Clock::time_point start = Clock::now();
            for (int frame = 0; frame < kFramesPerRepetition; ++frame) {
                renderer().repaintWhole();
                stage::Director::markChanged();
                director.mainLoop(static_cast<float>(frameSeconds));
            }
            seconds = std::chrono::duration<double>(Clock::now() - start).count() / kFramesPerRepetition;
        }
    }

    void measureMoving(
        Screen screen, const std::function<void()>& beforeRepetition = [] {}) {
        measure(screen, stage::Director::shared().frameInterval(), beforeRepetition);
    }

    /// Opens a dialog over the game screen, measures it, and closes it by the back key.
    bool measureDialog(Screen screen, const std::function<void()>& open) {
        open();
        host_.advanceSeconds(kDialogSettling);
        if (GameManager::touchState == 0) return false; // every dialog but the downloader counts itself
        measureMoving(screen);
        for (int press = 0; press < 3 && GameManager::touchState > 0; ++press) {
            host_.pressBack();
            host_.advanceSeconds(kDialogSettling);
        }
        return GameManager::touchState == 0;
    }

  private:
    static stage::SoftwareRenderer& renderer() {
        return static_cast<stage::SoftwareRenderer&>(*stage::Director::shared().frameRenderer());
    }

    stage::TestHost& host_;
    Measures& measures_;
};

/// Says which screen could not be reached.
bool unreached(const char* screen) {
    std::fprintf(stderr, "the %s did not come up\n", screen);
    return false;
}

bool measureScreens(FrameSize size, Measures& measures) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    bench_support::useBenchEnvironment(pattern);
    stage::FileUtils::shared().setResourceRoot(std::string(LEXIVIEW_SOURCE_DIR) + "/Resources");
    stage::RecordingSoundBackend::install(); // plays nothing

    measureFloor(size, measures);
    stage::TestHost host({.frameSize = {static_cast<float>(size.width), static_cast<float>(size.height)}});
    stage::Director::shared().setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
    GameApplication application;
    bench_support::HeadlessPlayer player(host);
    ScreenMeasurer measurer(host, measures);
    if (!player.launch(application)) return unreached("splash");
    measurer.measure(kSplash, 0);
    if (!player.splashToMenu()) return unreached("main menu");
    measurer.measureMoving(kMenu);
    if (!player.playFromMenu()) return unreached("game screen");
    measurer.measureMoving(kGameScreen);

    // A tile from the pool to the first slot, then back home from it, and so on.
    const std::string firstLetter(GameManager::sharedGameManager()->getCurrentWord().word.str().substr(0, 1));
    bool tileInPool = true, tileTapped = true;
    measurer.measureMoving(kTileInFlight, [&] {
        host.advanceSeconds(0.6); // the last flight has landed
        tileTapped = tileTapped && (tileInPool ? player.tapTile(firstLetter) : player.tapSlot(0));
        tileInPool = !tileInPool;
        host.advanceSeconds(kTileTakingOff);
    });
    host.advanceSeconds(0.6);
    if (!tileInPool) tileTapped = tileTapped && player.tapSlot(0); // home again, for the level's spelling
    if (!tileTapped) return unreached("tile's flight");
    host.advanceSeconds(0.6);

    auto* screen = bench_support::runningLayer<GameLayer>();
    if (!screen) return unreached("game screen");
    if (!measurer.measureDialog(kHintDialog, [] { HintDialogLayer::open(); }))
        return unreached("hint dialog");
    if (!measurer.measureDialog(kStoreDialog, [] { StoreDialogLayer::open(&TopBar::itemIdFromTag); }))
        return unreached("coin-store dialog");
    if (!measurer.measureDialog(kShareDialog, [&] { screen->onOpenFriendsDialog(nullptr); }))
        return unreached("share dialog");
    if (!measurer.measureDialog(kRateUsDialog, [&] { screen->showRateLayer(); }))
        return unreached("rate-us dialog");

    if (!player.spellWord() ||
        !player.runUntil([] { return bench_support::runningLayer<WinLayer>() != nullptr; }, 10))
        return unreached("level-complete screen");
    host.advanceSeconds(kLevelCompleteOpening);
    measurer.measureMoving(kLevelComplete);

    // Last: with no content server the downloader fails, and leaving it goes back to the menu.
    if (!player.settleOnGameScreen()) return unreached("game screen after the level");
    bench_support::runningLayer<GameLayer>()->showLoadLayer();
    host.advanceSeconds(kDialogSettling);
    if (!LoadLayer::openDownloader()) return unreached("downloader");
    measurer.measureMoving(kDownloader);
    std::filesystem::remove_all(pattern);
    return true;
}

// ---- the benchmarks: each reports its screen's repetitions, measured once per size ----------------

const Measures* measuresAt(FrameSize size) {
    static std::vector<std::pair<int, std::unique_ptr<Measures>>> measured;
    for (const auto& [width, measures] : measured)
        if (width == size.width) return measures.get();
    auto measures = std::make_unique<Measures>();
    if (!bench_support::inChild([&](Measures& out) { return measureScreens(size, out); }, *measures))
        measures.reset();
    measured.emplace_back(size.width, std::move(measures));
    return measured.back().second.get();
}

void frameOf(benchmark::State& state, FrameSize size, Screen screen) {
    static std::array<std::array<int, kScreens>, 2> repetitionsReported{};
    const Measures* measures = measuresAt(size);
    if (!measures) return state.SkipWithError("the game could not be played to its screens");
    int& repetition = repetitionsReported[size.width > 480][screen];
    for (auto _ : state)
        state.SetIterationTime(measures->seconds[screen][repetition++ % kRepetitions]);
}

constexpr FrameSize kSmall{480, 800}, kPhone{1080, 2160};

#define FRAME_OF(screen)                                                                                     \
    BENCHMARK_CAPTURE(frameOf, screen##_480x800, kSmall, k##screen)                                          \
        ->Iterations(1)                                                                                      \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond);                                                                     \
    BENCHMARK_CAPTURE(frameOf, screen##_1080x2160, kPhone, k##screen)                                        \
        ->Iterations(1)                                                                                      \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond)

FRAME_OF(Floor);
FRAME_OF(Splash);
FRAME_OF(Menu);
FRAME_OF(GameScreen);
FRAME_OF(TileInFlight);
FRAME_OF(HintDialog);
FRAME_OF(StoreDialog);
FRAME_OF(ShareDialog);
FRAME_OF(RateUsDialog);
FRAME_OF(Downloader);
FRAME_OF(LevelComplete);

} // namespace

BENCHMARK_MAIN();
