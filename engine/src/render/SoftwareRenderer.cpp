#include "stage/render/SoftwareRenderer.h"

#include "render/Canvas.h"
#include "render/SceneDrawing.h"
#include "stage/scene/GraphicsView.h"

#include <cmath>

namespace stage {

SoftwareRenderer::SoftwareRenderer(Color3B background) : background_(background) {}
SoftwareRenderer::~SoftwareRenderer() = default;

render::Canvas* SoftwareRenderer::canvasForFrame() {
    const Size frame = GraphicsView::shared().frameSize();
    const int width = static_cast<int>(std::lround(frame.width));
    const int height = static_cast<int>(std::lround(frame.height));
    if (width <= 0 || height <= 0) return nullptr;
    if (!canvas_ || canvas_->width() != width || canvas_->height() != height) {
        canvas_ = render::Canvas::create(width, height);
    }
    return canvas_.get();
}

void SoftwareRenderer::drawFrame(Node& runningSceneOrTransition) {
    render::Canvas* canvas = canvasForFrame();
    if (!canvas) return;
    const GraphicsView& view = GraphicsView::shared();
    canvas->clear({background_.r, background_.g, background_.b, 255});
    DrawContext context(*canvas, render::designToPixels(view.viewport(), view.scaleX(), view.scaleY(),
                                                        static_cast<float>(canvas->height())));
    render::drawSceneOrFade(runningSceneOrTransition, context);
    canvas->finish();
    ++framesDrawn_;
}

FrameBuffer SoftwareRenderer::frameBuffer() const {
    return canvas_ && framesDrawn_ > 0 ? FrameBuffer(canvas_->surface()) : FrameBuffer();
}

int SoftwareRenderer::drawCalls() const {
    return canvas_ ? canvas_->counts().total() : 0;
}

} // namespace stage
