// The browser's frame benchmark: the native benchmark's measurement (support/ScreenFrames.h), compiled
// to wasm with the same source, run in the page bench/web/frames.html at the frame size the page names
// (LEXIVIEW_BENCH_SIZE, "480x800"), one size a page load as the native one runs one size a process,
// drawn in software or through WebGL as the page says (LEXIVIEW_BENCH_DRAWING, "software" or "webgl").
// Prints one line: "screen frames WIDTHxHEIGHT DRAWING {json}", each screen's five repetitions in
// seconds a frame.

#include "support/ScreenFrames.h"

#include "stage/render/DeviceRenderer.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The device renderer on the page's WebGL canvas, at the frame's size, keeping its pixels as the
// game's page does. WebGL calls return once queued; a frame is done when one of its pixels can be read
// back, which waits for the whole frame to be drawn. glFinish would not do: chromium's returns before
// the frame is drawn (a frame so timed takes no longer than the calls that queued it).
bench_support::Drawing webglDrawing() {
    return {.makeRenderer = [](bench_support::FrameSize size) -> std::unique_ptr<stage::FrameRenderer> {
                return stage::DeviceRenderer::onNewWindow(
                    size.width, size.height, stage::DeviceRenderer::WindowPixels::KeptBetweenFrames);
            },
            .finishFrame =
                [] {
                    unsigned char pixel[4];
                    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
                }};
}

} // namespace

int main() {
    const char* named = std::getenv("LEXIVIEW_BENCH_SIZE");
    bench_support::FrameSize size{480, 800};
    if (named && std::sscanf(named, "%dx%d", &size.width, &size.height) != 2) {
        std::fprintf(stderr, "screen frames: the size %s is not WIDTHxHEIGHT\n", named);
        return 2;
    }
    const char* drawingName = std::getenv("LEXIVIEW_BENCH_DRAWING");
    const bool webgl = drawingName && std::strcmp(drawingName, "webgl") == 0;
    bench_support::Measures measures;
    if (!bench_support::measureScreens(size, "/Resources", measures,
                                       webgl ? webglDrawing() : bench_support::softwareDrawing()))
        return 1;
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
    std::printf("screen frames %dx%d %s %s}\n", size.width, size.height, webgl ? "webgl" : "software",
                json.c_str());
    return 0;
}
