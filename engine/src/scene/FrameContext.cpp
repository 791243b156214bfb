#include "stage/scene/FrameContext.h"

#include "ActionManager.h"
#include "Scheduler.h"
#include "stage/scene/GraphicsView.h"

#include <cassert>

namespace stage {

FrameContext& FrameContext::shared() {
    // Never destroyed, like the director that advances it.
    static FrameContext* context = new FrameContext;
    return *context;
}

FrameContext::FrameContext()
    : actions_(std::make_unique<ActionManager>()), scheduler_(std::make_unique<Scheduler>()) {}

FrameContext::~FrameContext() = default;

void FrameContext::setGraphicsView(GraphicsView* view) {
    view_ = view;
    markChanged();
}

Size FrameContext::winSize() const {
    if (!view_) return {};
    const Size design = view_->designResolutionSize();
    return design.width > 0 && design.height > 0 ? design : view_->frameSize();
}

Size FrameContext::visibleSize() const {
    return view_ ? view_->visibleSize() : Size();
}

Vec2 FrameContext::visibleOrigin() const {
    return view_ ? view_->visibleOrigin() : Vec2();
}

void FrameContext::setContentScaleFactor(float factor) {
    assert(factor > 0);
    contentScaleFactor_ = factor;
    markChanged();
}

void FrameContext::reset() {
    actions_->clear();
    scheduler_->clear();
    frameNumber_ = 0;
    view_ = nullptr;
    contentScaleFactor_ = 1;
}

} // namespace stage
