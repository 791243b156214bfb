// CPU time of 10 s on two screens that should cost next to nothing, through the host's entry points at
// the host's pace (60 frames a second, sleeping between frames as the desktop host does), against 10 s
// of one core:
//   - the main menu, its play button pulsing and nothing else moving;
//   - the game screen at rest, past its entering timeline and its "look here" wiggles.
// Each runs at 480 × 800 and at a phone's 1080 × 2160. The goal is at most 2% of a core: a frame draws
// only what changed, and the host copies only that.
//
// The game is launched as a host launches it (surface, splash, main menu, play button) and driven
// through the host's entry points: a frame, the copy of a frame that changed, touches in host pixels.
// Every run is a child process of its own, since the game launches once per process; its CPU time is
// the whole process's (every thread the game runs), taken from the kernel around the 10 s.

#include "support/HeadlessPlayer.h"
#include "support/InChild.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "RendererEntry.h"

#include "stage/io/FileUtils.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/testing/RecordingSoundBackend.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kMeasuredSeconds = 10;
constexpr Clock::duration kFramePace = std::chrono::nanoseconds(1'000'000'000 / 60);
constexpr double kMenuOpening = 1.5; // the menu's opening brings the play button in
// Past the game screen's entering timeline and its "look here" wiggles (the first covered sticker's 8 s
// after entering, the hint and share buttons' 10 s after).
constexpr double kGameScreenSettling = 11;

struct FrameSize {
    int width, height;
};

struct Figures {
    double cpuSeconds = 0;
    double wallSeconds = 0;
    long framesShown = 0;
};

double processCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& time) { return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The host's side: frames, the copy of each changed frame into its pixels, and taps in host pixels.
class Host {
  public:
    explicit Host(FrameSize size)
        : size_(size), pixels_(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height)) {
    }

    /// Runs a frame; a changed picture is copied out as the host copies it to show it.
    void frame() {
        if (RendererEntry::frame() && RendererEntry::copyFrame(pixels_.data(), size_.width, size_.height))
            ++framesShown_;
    }

    /// Frames at full speed (game time only moves with frames) until `done`, or half a minute of real
    /// time for the splash's refused request to come back.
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

    /// Frames at the host's pace for `seconds`, each followed by a sleep to its time.
    void runPaced(double seconds) {
        Clock::time_point next = Clock::now();
        for (double run = 0; run < seconds; run += 1.0 / 60) {
            frame();
            next += kFramePace;
            std::this_thread::sleep_until(next);
        }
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
    FrameSize size_;
    std::vector<std::uint32_t> pixels_;
    long framesShown_ = 0;
};

/// Launches the game at `size` in a fresh data folder, brings up the screen `reach` leads to and measures
/// 10 s of it at the host's pace.
bool measureScreen(FrameSize size, const std::function<bool(Host&)>& reach, Figures& figures) {
    std::string pattern = (std::filesystem::temp_directory_path() / "lexiview-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    bench_support::useBenchEnvironment(pattern);
    stage::FileUtils::shared().setResourceRoot(std::string(LEXIVIEW_SOURCE_DIR) + "/Resources");
    stage::RecordingSoundBackend::install(); // plays nothing

    Host host(size);
    RendererEntry::surfaceReady(size.width, size.height);
    const bool reached = host.runUntil([] {
        return bench_support::runningLayer<MainMenuLayer>() != nullptr;
    }) && (host.runSeconds(kMenuOpening), reach(host));
    if (reached) {
        const long shownBefore = host.framesShown();
        const double cpuBefore = processCpuSeconds();
        const Clock::time_point start = Clock::now();
        host.runPaced(kMeasuredSeconds);
        figures.cpuSeconds = processCpuSeconds() - cpuBefore;
        figures.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        figures.framesShown = host.framesShown() - shownBefore;
    }
    std::filesystem::remove_all(pattern);
    return reached;
}

bool onMenu(Host&) {
    return bench_support::runningLayer<MainMenuLayer>() != nullptr;
}

bool onGameScreen(Host& host) {
    stage::Node* play = childAtPath(bench_support::runningLayer<MainMenuLayer>(), {3, 0, 1});
    if (!play) return false;
    host.tap(*play);
    if (!host.runUntil([] { return bench_support::runningLayer<GameLayer>() != nullptr; })) return false;
    host.runSeconds(kGameScreenSettling);
    return bench_support::runningLayer<GameLayer>() != nullptr;
}

void measure(benchmark::State& state, FrameSize size, bool (*reach)(Host&)) {
    Figures figures;
    for (auto _ : state) {
        if (!bench_support::inChild([&](Figures& out) { return measureScreen(size, reach, out); }, figures)) {
            state.SkipWithError("the screen did not come up");
            return;
        }
    }
    state.counters["cpu_seconds"] = figures.cpuSeconds;
    state.counters["wall_seconds"] = figures.wallSeconds;
    state.counters["frames_shown"] = static_cast<double>(figures.framesShown);
}

constexpr FrameSize kSmall{480, 800}, kPhone{1080, 2160};

BENCHMARK_CAPTURE(measure, PulsingMenu_480x800, kSmall, onMenu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(measure, PulsingMenu_1080x2160, kPhone, onMenu)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(measure, RestingGameScreen_480x800, kSmall, onGameScreen)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(measure, RestingGameScreen_1080x2160, kPhone, onGameScreen)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
