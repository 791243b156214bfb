#include "stage/render/RenderTarget.h"

#include "render/Canvas.h"
#include "render/SceneDrawing.h"
#include "stage/core/Log.h"
#include "stage/render/FrameBuffer.h"
#include "stage/scene/FrameContext.h"

namespace stage {

std::optional<Image> captureToImage(Node& sceneOrTransition, const RenderTargetOptions& options) {
    const Size window = FrameContext::shared().winSize();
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
    return FrameBuffer(canvas->surface()).toImage();
}

} // namespace stage
