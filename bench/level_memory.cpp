// Fifty English levels played as a player plays them, against the first of them: the game launches with
// no content server (so it plays the shipped word list), finds every served picture already downloaded
// into its data folder, and each level is spelled by tapping the pool's tiles and left through the
// level-complete screen. The figure is the highest resident set size from the end of level 1 to the end
// of level 50 over the resident set size at the end of level 1 (goal: at most 1.2): whatever a level
// builds (its pictures, its level-complete screen) must be let go again by the levels after it. Every
// frame is drawn by the renderer the host installs, so what it keeps counts as well: at 480 × 800 and at
// a phone's 1080 × 2160, where its frame and kept pictures are six times the size.
//
// Each repetition plays in a child process of its own, so memory that an earlier repetition left in the
// allocator never lifts a later baseline. The peak is the larger of the resident set sampled after every
// level and the kernel's high-water mark, reset when level 1 is done, so a level's passing peak counts
// as well as its end.

#include "support/HeadlessPlayer.h"
#include "support/InChild.h"

#include "GameApplication.h"

#include "stage/io/FileUtils.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"
#include "stage/testing/TestHost.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr int kLevels = 50;

struct FrameSize {
    float width, height;
};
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

/// The whole game in this process: fifty levels, measured after each.
bool playFiftyLevels(FrameSize size, const std::filesystem::path& dataFolder, Measures& measures) {
    bench_support::useBenchEnvironment(dataFolder.string());
    stage::FileUtils::shared().setResourceRoot((kSource / "Resources").string());

    stage::TestHost host({.frameSize = {size.width, size.height}});
    // Every frame is drawn as the host has it drawn, so the renderer's pictures count too.
    stage::Director::shared().setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
    GameApplication application;
    bench_support::HeadlessPlayer player(host);
    if (!player.launchToMenu(application) || !player.playFromMenu()) return false;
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
bool measureInChild(FrameSize size, Measures& measures) {
    const std::filesystem::path folder = dataFolderWithPictures();
    const bool played = bench_support::inChild(
        [&](Measures& measured) { return playFiftyLevels(size, folder, measured); }, measures);
    std::filesystem::remove_all(folder);
    return played;
}

void BM_FiftyLevels(benchmark::State& state, FrameSize size) {
    Measures measures;
    for (auto _ : state) {
        if (!measureInChild(size, measures)) {
            state.SkipWithError("the fifty levels could not be played");
            return;
        }
    }
    state.counters["rss_after_level_1"] = measures.afterLevel1;
    state.counters["peak_rss"] = measures.peak;
}

BENCHMARK_CAPTURE(BM_FiftyLevels, 480x800, FrameSize{480, 800})
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);
// Three games, not the run's five: each takes a minute and a half at this size.
BENCHMARK_CAPTURE(BM_FiftyLevels, 1080x2160, FrameSize{1080, 2160})
    ->Iterations(1)
    ->Repetitions(3)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

} // namespace

BENCHMARK_MAIN();
