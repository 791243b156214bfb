#include "stage/scene/Action.h"

#include "core/TimeTolerance.h"

#include <algorithm>

namespace stage {

void Action::start(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(std::max(duration, 0.0f)) {}

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

void FiniteTimeAction::step(float dt) {
    elapsed_ += dt;
    update(isDone() ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool FiniteTimeAction::isDone() const {
    return elapsed_ >= duration_ - kTimeTolerance;
}

} // namespace stage
