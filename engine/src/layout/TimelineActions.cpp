#include "layout/TimelineActions.h"

#include "stage/scene/Node.h"

#include <utility>

namespace stage::layout {

void TimelinePart::start(Node* target) {
    FiniteTimeAction::start(target);
    unstepped_ = headStart_;
}

void TimelinePart::step(float dt) {
    // The exchange empties unstepped_, so with a head start of 0.01 two steps of 0.016 pass on
    // 0.026 and then 0.016.
    FiniteTimeAction::step(dt + std::exchange(unstepped_, 0.0f));
}

TrackAction* TrackAction::create(float duration, float headStart, std::vector<PropertyTrack> tracks) {
    auto* action = new TrackAction(duration, headStart, std::move(tracks));
    action->autorelease();
    return action;
}

void TrackAction::poseAt(Node& node, float time) const {
    for (const PropertyTrack& track : tracks_)
        applyAnimatedProperty(node, track.property, trackValueAt(track, time));
}

void TrackAction::update(float progress) {
    if (target()) poseAt(*target(), progress * duration());
}

TimelineClock* TimelineClock::create(float duration, float headStart, std::vector<TimelineCallback> callbacks,
                                     Completion completed) {
    auto* clock = new TimelineClock(duration, headStart, std::move(callbacks), std::move(completed));
    clock->autorelease();
    return clock;
}

void TimelineClock::start(Node* target) {
    TimelinePart::start(target);
    nextCallback_ = 0;
    done_ = false;
}

void TimelineClock::update(float progress) {
    const float time = progress * duration();
    // A callback may start another timeline, which stops this clock: keep what the loop needs.
    const RefPtr<TimelineClock> self(this);
    // Callbacks must be sorted by time, as one that is not yet due holds back those behind it. A
    // long step runs several: at 0.25 those for 0.1 and 0.2 both go.
    while (nextCallback_ < callbacks_.size() && callbacks_[nextCallback_].time <= time) {
        const auto& call = callbacks_[nextCallback_++].call;
        if (call) call();
        // No target means the callback stopped this clock, so the remaining callbacks and the
        // completion are dropped.
        if (!target()) return;
    }
    if (progress >= 1 && !done_) {
        done_ = true;
        // A clock of 1 second that has reached 1.03 reports 0.03.
        completed_(static_cast<float>(elapsed() - duration()));
    }
}

} // namespace stage::layout
