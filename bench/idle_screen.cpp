// CPU time of 10 s on the game screen at the host's pace (60 frames a second, sleeping between frames
// as the desktop host does), with nothing moving, against the same 10 s with a letter tile always in
// flight between the pool and the answer row. A screen that nothing changes should cost next to nothing:
// the ratio should be near 0, because a frame with nothing new is neither drawn nor handed to the host.
//
// The game is launched as a host launches it (surface, splash, main menu, play button) and driven
// through the host's entry points: a frame, the copy of a frame that changed, touches in host pixels.
// Every frame and touch runs on the benchmark thread, so its CPU time is the game's; the HTTP thread
// only idles (the content address is a closed port) and sound effects play nowhere.

#include "GameSettingsNaming.h"
#include "ChildPath.h"
#include "ClosedPort.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "LetterLayer.h"
#include "MainMenuLayer.h"
#include "RendererEntry.h"

#include "stage/io/FileUtils.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Scene.h"
#include "stage/testing/RecordingSoundBackend.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

// The game's settings names, before anything reads the settings.
[[maybe_unused]] const bool kSettingsNamed = (nameGameSettings(), true);

using Clock = std::chrono::steady_clock;

constexpr int kFrameWidth = 480, kFrameHeight = 800;
constexpr int kMeasuredFrames = 10 * 60;
constexpr Clock::duration kFramePace = std::chrono::nanoseconds(1'000'000'000 / 60);
// Past the game screen's entering timeline and its "look here" wiggles (the first covered sticker's 8 s
// after entering, the hint and share buttons' 10 s after).
constexpr double kSettleSeconds = 11;

template <class T> T* runningLayer() {
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (!scene || stage::Director::shared().isInTransition() || scene->childCount() == 0) return nullptr;
    return dynamic_cast<T*>(scene->children()[0]);
}

// The letter board's row of `count` children (8 slots or 14 tiles), as the board finds its rows.
stage::Node* boardRow(stage::Node& node, std::size_t count) {
    if (dynamic_cast<LetterLayer*>(&node)) {
        for (stage::Node* row : node.children())
            if (row->childCount() == count) return row;
        return nullptr;
    }
    for (stage::Node* child : node.children())
        if (stage::Node* row = boardRow(*child, count)) return row;
    return nullptr;
}

// The host's side: frames, the copy of each changed frame into its pixels, and taps in host pixels.
class Host {
  public:
    /// Runs a frame; a changed picture is copied out as the host copies it to show it.
    void frame() {
        if (RendererEntry::frame() && RendererEntry::copyFrame(pixels_.data(), kFrameWidth, kFrameHeight))
            ++framesShown_;
    }

    /// Frames at full speed (game time only moves with frames) until `done`, or half a minute of real
    /// time for the splash's request to fail.
    bool runUntil(const std::function<bool()>& done) {
        const Clock::time_point limit = Clock::now() + std::chrono::seconds(30);
        while (!done() && Clock::now() < limit) {
            frame();
            std::this_thread::sleep_for(std::chrono::microseconds(200)); // room for the HTTP thread
        }
        return done();
    }

    void runSeconds(double seconds) {
        for (double run = 0; run < seconds; run += 1.0 / 60)
            frame();
    }

    /// A finger down and up on the middle of `node`, between two frames.
    void tap(const stage::Node& node) {
        const stage::Size size = node.contentSize();
        const stage::Vec2 at = stage::GraphicsView::shared().designToHost(
            node.convertToWorldSpace({size.width / 2, size.height / 2}));
        RendererEntry::touchBegan(0, at.x, at.y);
        RendererEntry::touchEnded(0, at.x, at.y);
    }

    long framesShown() const { return framesShown_; }

  private:
    std::vector<std::uint32_t> pixels_ = std::vector<std::uint32_t>(kFrameWidth * kFrameHeight);
    long framesShown_ = 0;
};

// One launch for the whole process, as the library keeps its game: a fresh data folder, no settings
// file, the content server at a closed port, a British region; then on to a settled game screen at
// level 1 (shipped pictures, nothing to download).
class LaunchedGame {
  public:
    LaunchedGame() {
        std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        folder_ = pattern + "/";
        setenv("LEXIVIEW_SETTINGS", (folder_ + "absent.conf").c_str(), 1);
        setenv("LEXIVIEW_DATA_DIR", folder_.c_str(), 1);
        setenv("LEXIVIEW_CONTENT_URL", closedPort_.baseUrl().c_str(), 1);
        setenv("LEXIVIEW_REGION", "GB", 1);
        stage::FileUtils::shared().setResourceRoot(std::string(LEXIVIEW_SOURCE_DIR) + "/Resources");
        stage::RecordingSoundBackend::install(); // plays nothing

        RendererEntry::surfaceReady(kFrameWidth, kFrameHeight);
        MainMenuLayer* menu = nullptr;
        ready_ = host.runUntil([&] { return (menu = runningLayer<MainMenuLayer>()) != nullptr; });
        if (!ready_) return;
        host.runSeconds(1.5); // the menu's opening brings the play button in
        stage::Node* play = childAtPath(menu, {3, 0, 1});
        if (!play) return;
        host.tap(*play);
        ready_ = host.runUntil([] { return runningLayer<GameLayer>() != nullptr; });
        if (!ready_) return;
        host.runSeconds(kSettleSeconds);
        GameLayer* screen = runningLayer<GameLayer>();
        stage::Node* pool = boardRow(*screen, 14);
        stage::Node* answerRow = boardRow(*screen, 8);
        tile_ = pool ? pool->childByTag(0) : nullptr;
        slot_ = answerRow ? answerRow->childByTag(0) : nullptr;
        ready_ = tile_ && slot_;
    }
    ~LaunchedGame() {
        RendererEntry::shutdown();
        std::filesystem::remove_all(folder_);
    }

    bool ready() const { return ready_; }
    /// Tile 0 of the pool and answer slot 0.
    const stage::Node& tile() const { return *tile_; }
    const stage::Node& slot() const { return *slot_; }

    Host host;

  private:
    testing_support::ClosedPort closedPort_;
    std::string folder_;
    bool ready_ = false;
    stage::Node* tile_ = nullptr;
    stage::Node* slot_ = nullptr;
};

LaunchedGame& game() {
    static LaunchedGame launched;
    return launched;
}

/// 10 s of host frames, each followed by a sleep to its time as the host sleeps; `beforeFrame` runs
/// first in each. Counts the frames the host was handed.
void runPacedFrames(benchmark::State& state, const std::function<void()>& beforeFrame) {
    LaunchedGame& launched = game();
    if (!launched.ready()) {
        state.SkipWithError("the game screen did not come up");
        return;
    }
    const long shownBefore = launched.host.framesShown();
    for (auto _ : state) {
        Clock::time_point next = Clock::now();
        for (int frame = 0; frame < kMeasuredFrames; ++frame) {
            beforeFrame();
            launched.host.frame();
            next += kFramePace;
            std::this_thread::sleep_until(next);
        }
    }
    state.counters["frames_shown"] = static_cast<double>(launched.host.framesShown() - shownBefore);
}

void BM_IdleGameScreen(benchmark::State& state) {
    runPacedFrames(state, [] {});
}

void BM_TileFlying(benchmark::State& state) {
    LaunchedGame& launched = game();
    int flights = 0;
    // A tile that has landed is tapped again at once: home from the slot, or from the pool into it.
    runPacedFrames(state, [&] {
        if (GameManager::checking) return;
        launched.host.tap(GameManager::guessLettersCount > 0 ? launched.slot() : launched.tile());
        if (GameManager::checking) ++flights;
    });
    state.counters["flights"] = flights;
}

BENCHMARK(BM_IdleGameScreen)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileFlying)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
