#include "stage/RenderTarget.h"

#include "render/Canvas.h"
#include "render/SceneDrawing.h"
#include "stage/Director.h"
#include "stage/Log.h"

#include <SDL2/SDL.h>

namespace stage {

namespace {
Image imageOf(const SDL_Surface& argb) {
    Image image(argb.w, argb.h);
    for (int y = 0; y < argb.h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb.pixels) + y * argb.pitch);
        for (int x = 0; x < argb.w; ++x) {
            const Uint32 p = row[x];
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                            static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(p >> 24)});
        }
    }
    return image;
}
} // namespace

std::optional<Image> captureToImage(Node& sceneOrTransition, const RenderTargetOptions& options) {
    const Size window = Director::shared().winSize();
    const int width = options.width > 0 ? options.width : static_cast<int>(window.width);
    const int height = options.height > 0 ? options.height : static_cast<int>(window.height);
    if (width <= 0 || height <= 0 || window.width <= 0 || window.height <= 0) {
        STAGE_LOG_ERROR("RenderTarget", "cannot capture: no window size (%dx%d)", width, height);
        return std::nullopt;
    }
    std::unique_ptr<render::Canvas> canvas = render::Canvas::create(width, height);
    if (!canvas) return std::nullopt;
    canvas->clear({options.background.r, options.background.g, options.background.b, 255});
    const float scaleX = static_cast<float>(width) / window.width;
    const float scaleY = static_cast<float>(height) / window.height;
    DrawContext context(*canvas,
                        render::designToPixels(Rect(0, 0, 0, 0), scaleX, scaleY, static_cast<float>(height)));
    render::drawSceneOrFade(sceneOrTransition, context);
    canvas->finish();
    return imageOf(*canvas->surface());
}

} // namespace stage
