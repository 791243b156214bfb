#include "ScreenFrames.h"

#include "FrameBlend.h"
#include "HeadlessPlayer.h"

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

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bench_support {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kFramesPerRepetition = 20;
constexpr double kDialogSettling = 0.6;     // a dialog's opening: the scene change and its timeline
constexpr double kTileTakingOff = 1.0 / 6;  // a tap's tile is well on its way
constexpr double kLevelCompleteOpening = 1; // the rays and stars are out

volatile std::uint32_t g_blended = 0;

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
            blendOver(source, target);
            g_blended = target[static_cast<std::size_t>(frame)]; // read, so the blend cannot be left out
        }
        seconds = std::chrono::duration<double>(Clock::now() - start).count() / kFramesPerRepetition;
    }
}

// ---- the game's screens ----------------------------------------------------------------------------

class ScreenMeasurer {
  public:
    ScreenMeasurer(stage::TestHost& host, Measures& measures, const Drawing& drawing)
        : host_(host), measures_(measures), drawing_(drawing) {}

    /// Frames of the screen as it stands, each painted whole; `beforeRepetition` runs first in each.
    void measure(
        Screen screen, double frameSeconds, const std::function<void()>& beforeRepetition = [] {}) {
        stage::Director& director = stage::Director::shared();
        for (double& seconds : measures_.seconds[screen]) {
            beforeRepetition();
            const Clock::time_point start = Clock::now();
            for (int frame = 0; frame < kFramesPerRepetition; ++frame) {
                director.frameRenderer()->repaintWhole();
                stage::Director::markChanged();
                director.mainLoop(static_cast<float>(frameSeconds));
                drawing_.finishFrame();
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
    stage::TestHost& host_;
    Measures& measures_;
    const Drawing& drawing_;
};

/// Says which screen could not be reached.
bool unreached(const char* screen) {
    std::fprintf(stderr, "the %s did not come up\n", screen);
    return false;
}

} // namespace

Drawing softwareDrawing(int bandThreads) {
    return {.makeRenderer = [bandThreads](FrameSize) {
        return std::make_unique<stage::SoftwareRenderer>(stage::Color3B::Black, bandThreads);
    }};
}

bool measureScreens(FrameSize size, const char* resources, Measures& measures, const Drawing& drawing) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    useBenchEnvironment(pattern);
    stage::FileUtils::shared().setResourceRoot(resources);
    stage::RecordingSoundBackend::install(); // plays nothing

    measureFloor(size, measures);
    stage::TestHost host({.frameSize = {static_cast<float>(size.width), static_cast<float>(size.height)}});
    std::unique_ptr<stage::FrameRenderer> renderer = drawing.makeRenderer(size);
    if (!renderer) return unreached("renderer");
    stage::Director::shared().setFrameRenderer(std::move(renderer));
    GameApplication application;
    HeadlessPlayer player(host);
    ScreenMeasurer measurer(host, measures, drawing);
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

    auto* screen = runningLayer<GameLayer>();
    if (!screen) return unreached("game screen");
    if (!measurer.measureDialog(kHintDialog, [] { HintDialogLayer::open(); }))
        return unreached("hint dialog");
    if (!measurer.measureDialog(kStoreDialog, [] { StoreDialogLayer::open(&TopBar::itemIdFromTag); }))
        return unreached("coin-store dialog");
    if (!measurer.measureDialog(kShareDialog, [&] { screen->onOpenFriendsDialog(nullptr); }))
        return unreached("share dialog");
    if (!measurer.measureDialog(kRateUsDialog, [&] { screen->showRateLayer(); }))
        return unreached("rate-us dialog");

    if (!player.spellWord() || !player.runUntil([] { return runningLayer<WinLayer>() != nullptr; }, 10))
        return unreached("level-complete screen");
    host.advanceSeconds(kLevelCompleteOpening);
    measurer.measureMoving(kLevelComplete);

    // Last: with no content server the downloader fails, and leaving it goes back to the menu.
    if (!player.settleOnGameScreen()) return unreached("game screen after the level");
    runningLayer<GameLayer>()->showLoadLayer();
    host.advanceSeconds(kDialogSettling);
    if (!LoadLayer::openDownloader()) return unreached("downloader");
    measurer.measureMoving(kDownloader);
    std::filesystem::remove_all(pattern);
    return true;
}

} // namespace bench_support
