#include "stage/render/SoftwareRenderer.h"

#include "render/FramePainter.h"
#include "render/SceneDrawing.h"

#include <algorithm>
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
    std::optional<render::DrawList> frame = render::recordViewFrame(runningSceneOrTransition, background_);
    if (!frame) return;
    if (!painter_ || painter_->width() != frame->width() || painter_->height() != frame->height()) {
        // The old painter's band threads end first: a browser lends only so many threads.
        painter_.reset();
        painter_ = render::FramePainter::create(frame->width(), frame->height(), bandThreads_);
        if (!painter_) return;
    }
    painter_->paint(std::move(*frame));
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
