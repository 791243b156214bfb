#include "stage/scene/GraphicsView.h"

#include "stage/scene/FrameContext.h"

#include <algorithm>

namespace stage {

GraphicsView& GraphicsView::shared() {
    static GraphicsView view;
    return view;
}

void GraphicsView::setFrameSize(float width, float height) {
    frameSize_ = {width, height};
    FrameContext::markChanged();
}

void GraphicsView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = {width, height};
    policy_ = policy;
    FrameContext::markChanged();
}

float GraphicsView::scaleX() const {
    if (!hasDesignResolution()) return 1;
    const float x = frameSize_.width / designSize_.width;
    return policy_ == ResolutionPolicy::ExactFit ? x : std::max(x, frameSize_.height / designSize_.height);
}

float GraphicsView::scaleY() const {
    if (!hasDesignResolution()) return 1;
    const float y = frameSize_.height / designSize_.height;
    return policy_ == ResolutionPolicy::ExactFit ? y : std::max(y, frameSize_.width / designSize_.width);
}

Rect GraphicsView::viewport() const {
    const Size design = hasDesignResolution() ? designSize_ : frameSize_;
    const Size scaled(design.width * scaleX(), design.height * scaleY());
    return {Vec2((frameSize_.width - scaled.width) / 2, (frameSize_.height - scaled.height) / 2), scaled};
}

Size GraphicsView::visibleSize() const {
    if (!hasDesignResolution()) return frameSize_;
    if (policy_ == ResolutionPolicy::ExactFit) return designSize_;
    return {frameSize_.width / scaleX(), frameSize_.height / scaleY()};
}

Vec2 GraphicsView::visibleOrigin() const {
    if (!hasDesignResolution()) return {};
    const Size visible = visibleSize();
    return {(designSize_.width - visible.width) / 2, (designSize_.height - visible.height) / 2};
}

Vec2 GraphicsView::hostToDesign(Vec2 hostPixels) const {
    const Rect area = viewport();
    const float upwards = frameSize_.height - hostPixels.y;
    return {(hostPixels.x - area.minX()) / scaleX(), (upwards - area.minY()) / scaleY()};
}

Vec2 GraphicsView::designToHost(Vec2 designPoint) const {
    const Rect area = viewport();
    const float upwards = designPoint.y * scaleY() + area.minY();
    return {designPoint.x * scaleX() + area.minX(), frameSize_.height - upwards};
}

void GraphicsView::reset() {
    *this = GraphicsView();
}

} // namespace stage
