#include "stage/scene/TransitionFade.h"

#include "core/TimeTolerance.h"
#include "stage/scene/FrameContext.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace stage {

TransitionFade* TransitionFade::create(float seconds, Scene* incoming, Color3B color) {
    return static_cast<TransitionFade*>((new TransitionFade(seconds, incoming, color))->autorelease());
}

TransitionFade::TransitionFade(float seconds, Scene* incoming, Color3B color)
    : duration_(std::max(seconds, 0.0f)), color_(color), incoming_(incoming) {
    assert(incoming && "a fade needs a scene to fade to");
}

float TransitionFade::progress() const {
    if (finished_ || duration_ <= 0) return finished_ ? 1.0f : 0.0f;
    return static_cast<float>(std::min(1.0, elapsed_ / duration_));
}

Scene* TransitionFade::sceneShown() const {
    if (progress() < 0.5f && outgoing_) return outgoing_.get();
    return incoming_.get();
}

std::uint8_t TransitionFade::overlayOpacity() const {
    const float p = progress();
    const float strength = p < 0.5f ? p * 2 : (1 - p) * 2;
    return static_cast<std::uint8_t>(std::lround(std::clamp(strength, 0.0f, 1.0f) * 255));
}

void TransitionFade::begin(Scene* outgoing) {
    outgoing_ = outgoing;
    elapsed_ = 0;
    finished_ = false;
    incoming_->onEnter();
    if (outgoing_) outgoing_->onExitTransitionStarted();
}

void TransitionFade::advance(float dt) {
    if (finished_) return;
    elapsed_ += dt;
    FrameContext::markChanged();
    if (elapsed_ >= duration_ - kTimeTolerance) finish();
}

void TransitionFade::finish() {
    if (finished_) return;
    finished_ = true;
    FrameContext::markChanged();
    if (outgoing_ && outgoing_->isRunning()) outgoing_->onExit();
    incoming_->onEnterTransitionFinished();
}

} // namespace stage
