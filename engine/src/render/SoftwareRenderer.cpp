#include "stage/render/SoftwareRenderer.h"

#include "render/FramePainter.h"
#include "render/SceneDrawing.h"
#include "stage/scene/GraphicsView.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace stage {

namespace {
// Band threads beside the main thread: a phone-sized frame is painted in four bands at most.
int bandThreadsThatPay() {
    return std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 0, 3);
}
} // namespace

SoftwareRenderer::SoftwareRenderer(Color3B background, int bandThreads)
    : background_(background), bandThreads_(bandThreads < 0 ? bandThreadsThatPay() : bandThreads) {}
SoftwareRenderer::~SoftwareRenderer() = default;

void SoftwareRenderer::drawFrame(Node& runningSceneOrTransition) {
    const GraphicsView& view = GraphicsView::shared();
    const int width = static_cast<int>(std::lround(view.frameSize().width));
    const int height = static_cast<int>(std::lround(view.frameSize().height));
    if (width <= 0 || height <= 0) return;
    if (!painter_ || painter_->width() != width || painter_->height() != height) {
        painter_ = render::FramePainter::create(width, height, bandThreads_);
        if (!painter_) return;
    }
    painter_->paint(render::recordFrame(
        runningSceneOrTransition, width, height, background_,
        render::designToPixels(view.viewport(), view.scaleX(), view.scaleY(), static_cast<float>(height))));
    ++framesDrawn_;
}

FrameBuffer SoftwareRenderer::frameBuffer() const {
    return painter_ && framesDrawn_ > 0 ? FrameBuffer(painter_->surface()) : FrameBuffer();
}

int SoftwareRenderer::drawCalls() const {
    return painter_ ? painter_->drawsPainted() : 0;
}

std::size_t SoftwareRenderer::resampledPicturesKept() const {
    return painter_ ? painter_->resampledPicturesKept() : 0;
}

std::vector<FrameArea> SoftwareRenderer::takeChangedAreas() {
    std::vector<FrameArea> areas;
    if (!painter_) return areas;
    for (const render::PixelRect& area : painter_->takeChangedAreas())
        areas.push_back({area.left, area.top, area.right, area.bottom});
    return areas;
}

void SoftwareRenderer::repaintWhole() {
    if (painter_) painter_->forgetKept();
}

} // namespace stage
