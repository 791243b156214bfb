// A frame of each of the game's screens, repainted whole, at 480 × 800 and at a phone's 1080 × 2160,
// against the least a frame of that size can cost: one full-frame blend of one picture over another,
// measured in the same run (support/ScreenFrames.h). Goals: every screen within 8 ms at 1080 × 2160 and
// within 2 ms at 480 × 800; the level-complete screen, the busiest, within 10 times the floor.
//
// The real game runs at each size in a child process of its own (it launches once per process). The
// child measures five repetitions of each screen, which the benchmark's repetitions then report one by
// one (the run's medians are of five). The browser's version of this benchmark is bench/web/; as the
// page's builds without threads paint on the main thread alone, it also runs this one so
// (LEXIVIEW_BAND_THREADS=0).

#include "support/InChild.h"
#include "support/ScreenFrames.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using bench_support::FrameSize;
using bench_support::kRepetitions;
using bench_support::kScreens;
using bench_support::Measures;
using bench_support::Screen;

// ---- the benchmarks: each reports its screen's repetitions, measured once per size ----------------

// The painter's threads beside the main one, as LEXIVIEW_BAND_THREADS asks; as many as pay otherwise.
int bandThreadsAsked() {
    const char* asked = std::getenv("LEXIVIEW_BAND_THREADS");
    return asked ? std::atoi(asked) : -1;
}

const Measures* measuresAt(FrameSize size) {
    static std::vector<std::pair<int, std::unique_ptr<Measures>>> measured;
    for (const auto& [width, measures] : measured)
        if (width == size.width) return measures.get();
    auto measures = std::make_unique<Measures>();
    const std::string resources = std::string(LEXIVIEW_SOURCE_DIR) + "/Resources";
    if (!bench_support::inChild(
            [&](Measures& out) {
                return measureScreens(size, resources.c_str(), out,
                                      bench_support::softwareDrawing(bandThreadsAsked()));
            },
            *measures))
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
    BENCHMARK_CAPTURE(frameOf, screen##_480x800, kSmall, bench_support::k##screen)                           \
        ->Iterations(1)                                                                                      \
        ->UseManualTime()                                                                                    \
        ->Unit(benchmark::kMillisecond);                                                                     \
    BENCHMARK_CAPTURE(frameOf, screen##_1080x2160, kPhone, bench_support::k##screen)                         \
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
