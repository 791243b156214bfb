#include "stage/render/RenderTarget.h"

#include "render/FramePainter.h"
#include "render/SceneDrawing.h"
#include "stage/core/Log.h"
#include "stage/render/DeviceRenderer.h"
#include "stage/render/FrameBuffer.h"
#include "stage/scene/Director.h"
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
    const float scaleX = static_cast<float>(width) / window.width;
    const float scaleY = static_cast<float>(height) / window.height;
    render::DrawList frame = render::recordFrame(
        sceneOrTransition, width, height, options.background,
        render::designToPixels(Rect(0, 0, 0, 0), scaleX, scaleY, static_cast<float>(height)));
    // Frames drawn on the device are captured there too; elsewhere, and should the device fail, in software.
    if (auto* device = dynamic_cast<DeviceRenderer*>(Director::shared().frameRenderer())) {
        if (std::optional<Image> image = device->capture(frame)) return image;
    }
    std::unique_ptr<render::FramePainter> painter = render::FramePainter::create(width, height, 0);
    if (!painter) return std::nullopt;
    painter->paint(std::move(frame));
    return FrameBuffer(painter->surface()).toImage();
}

} // namespace stage
