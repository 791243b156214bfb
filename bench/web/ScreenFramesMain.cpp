// The browser's frame benchmark: the native benchmark's measurement (support/ScreenFrames.h), compiled
// to wasm with the same source, run in the page bench/web/frames.html at the frame size the page names
// (LEXIVIEW_BENCH_SIZE, "480x800"), one size a page load as the native one runs one size a process.
// Prints one line: "screen frames WIDTHxHEIGHT {json}", each screen's five repetitions in seconds a frame.

#include "support/ScreenFrames.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main() {
    const char* named = std::getenv("LEXIVIEW_BENCH_SIZE");
    bench_support::FrameSize size{480, 800};
    if (named && std::sscanf(named, "%dx%d", &size.width, &size.height) != 2) {
        std::fprintf(stderr, "screen frames: the size %s is not WIDTHxHEIGHT\n", named);
        return 2;
    }
    bench_support::Measures measures;
    if (!bench_support::measureScreens(size, "/Resources", measures)) return 1;
    std::string json = "{";
    for (int screen = 0; screen < bench_support::kScreens; ++screen) {
        json += std::string(screen ? "," : "") + "\"" + bench_support::kScreenNames[screen] + "\":[";
        for (int repetition = 0; repetition < bench_support::kRepetitions; ++repetition) {
            char figure[32];
            std::snprintf(figure, sizeof figure, "%s%.9g", repetition ? "," : "",
                          measures.seconds[screen][repetition]);
            json += figure;
        }
        json += "]";
    }
    std::printf("screen frames %dx%d %s}\n", size.width, size.height, json.c_str());
    return 0;
}
