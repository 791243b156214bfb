// The browser's entry points. The page (host/web) starts the program once its lasting storage is
// loaded; `main` makes the game at the page's frame size, drawing through WebGL when the page offers
// it (else in software, each changed frame copied to the page), and hands the frame loop to the
// browser, which runs it once per requestAnimationFrame. The page calls the exported functions for touches,
// the back key and the page being hidden or shown again. Each forwards to RendererEntry, as the desktop's JNI
// entry points do; no exception crosses back into the page.

#include "GameSettingsNaming.h"
#include "Guarded.h"
#include "RendererEntry.h"

#include <emscripten.h>
#include <stage/render/SoftwareRenderer.h>

#include <cstdint>
#include <vector>

using platform::guarded;
using platform::guardedVoid;
using Drawing = RendererEntry::Drawing;

namespace {

int g_width = 0;
int g_height = 0;
// Software drawing only: the frame as the game last copied it (ARGB words), and the same in the
// canvas's byte order. The copy brings only the changed rectangles up to date, and only the box around
// them is turned. The canvas still takes the whole frame: putting only that box there kept chromium
// from its 60 frames a second on a phone-sized menu (54), as it then copies the rest anew.
std::vector<std::uint32_t> g_pixels;
std::vector<std::uint32_t> g_canvasPixels;

// clang-format off
EM_JS(int, web_frame_width, (), { return Module.lexiviewHost.frameWidth(); });
EM_JS(int, web_frame_height, (), { return Module.lexiviewHost.frameHeight(); });
EM_JS(int, web_storage_busy, (), { return Module.lexiviewStorage.busy() ? 1 : 0; });
EM_JS(int, web_wants_webgl, (), { return Module.lexiviewHost.wantsWebGL() ? 1 : 0; });
EM_JS(void, web_drawing_is, (int webgl), { Module.lexiviewHost.drawing = webgl ? "webgl" : "software"; });
EM_JS(void, web_shown, (), { Module.lexiviewHost.shown(); });
EM_JS(void, web_ended, (), { Module.lexiviewHost.ended(); });
EM_JS(void, web_present, (const void* rgba, int width, int height, int top, int bottom), {
    Module.lexiviewHost.present(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height,
                                top, bottom);
});
// clang-format on

// ARGB words to the RGBA bytes a canvas takes, within `area`.
void toCanvasOrder(const std::vector<std::uint32_t>& frame, std::vector<std::uint32_t>& canvas,
                   const stage::FrameArea& area) {
    for (int y = area.top; y < area.bottom; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(g_width);
        for (std::size_t at = row + area.left; at < row + area.right; ++at) {
            const std::uint32_t pixel = frame[at];
            const std::uint32_t red = (pixel >> 16) & 0xFF;
            const std::uint32_t blue = pixel & 0xFF;
            canvas[at] = (pixel & 0xFF00FF00u) | red | (blue << 16);
        }
    }
}

// A frame drawn through WebGL is on the canvas already; one drawn in software is copied there.
void present() {
    if (RendererEntry::drawsOnDevice()) {
        web_shown();
        return;
    }
    stage::FrameArea copied;
    if (!RendererEntry::copyFrame(g_pixels.data(), g_width, g_height, &copied)) return;
    toCanvasOrder(g_pixels, g_canvasPixels, copied);
    web_present(g_canvasPixels.data(), g_width, g_height, copied.top, copied.bottom);
}

void frame() {
    // A save still on its way to the page's storage holds the game until it has landed.
    if (web_storage_busy()) return;
    if (guarded("frame", [] { return RendererEntry::frame(); })) present();
    // The game has ended (the back key on the menu), its save kept: the page takes over.
    if (RendererEntry::hasEnded()) {
        emscripten_cancel_main_loop();
        web_ended();
    }
}

} // namespace

int main() {
    nameGameSettings();
    g_width = web_frame_width();
    g_height = web_frame_height();
    // The page's WebGL canvas keeps its drawing buffer, so only what changed is drawn again.
    const Drawing wanted = web_wants_webgl() ? Drawing::DeviceKeepingFrames : Drawing::Software;
    guardedVoid("start", [wanted] { RendererEntry::surfaceReady(g_width, g_height, wanted); });
    const bool onDevice = RendererEntry::drawsOnDevice();
    web_drawing_is(onDevice ? 1 : 0);
    if (!onDevice) {
        g_pixels.assign(static_cast<std::size_t>(g_width) * g_height, 0);
        g_canvasPixels.assign(g_pixels.size(), 0);
    }
    emscripten_set_main_loop(frame, 0, false);
    return 0;
}

extern "C" {

EMSCRIPTEN_KEEPALIVE void lexiview_touch_began(int id, float x, float y) {
    guardedVoid("touchBegan", [&] { RendererEntry::touchBegan(id, x, y); });
}

EMSCRIPTEN_KEEPALIVE void lexiview_touch_moved(int id, float x, float y) {
    guardedVoid("touchMoved", [&] { RendererEntry::touchMoved(id, x, y); });
}

EMSCRIPTEN_KEEPALIVE void lexiview_touch_ended(int id, float x, float y) {
    guardedVoid("touchEnded", [&] { RendererEntry::touchEnded(id, x, y); });
}

EMSCRIPTEN_KEEPALIVE void lexiview_back_key() {
    guardedVoid("backKey", [] { RendererEntry::backKey(); });
}

EMSCRIPTEN_KEEPALIVE void lexiview_pause() {
    guardedVoid("pause", [] { RendererEntry::pause(); });
}

EMSCRIPTEN_KEEPALIVE void lexiview_resume() {
    guardedVoid("resume", [] { RendererEntry::resume(); });
}

} // extern "C"
