#include "layout/TimelineActions.h"

#include "stage/Node.h"

namespace stage::layout {

TrackAction* TrackAction::create(float duration, std::vector<PropertyTrack> tracks) {
    auto* action = new TrackAction(duration, std::move(tracks));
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

TimelineClock* TimelineClock::create(float duration, std::vector<TimelineCallback> callbacks,
                                     std::function<void()> completed) {
    auto* clock = new TimelineClock(duration, std::move(callbacks), std::move(completed));
    clock->autorelease();
    return clock;
}

void TimelineClock::start(Node* target) {
    FiniteTimeAction::start(target);
    nextCallback_ = 0;
    done_ = false;
}

void TimelineClock::update(float progress) {
    const float time = progress * duration();
    // A callback may start another timeline, which stops this clock: keep what the loop needs.
    const RefPtr<TimelineClock> self(this);
    while (nextCallback_ < callbacks_.size() && callbacks_[nextCallback_].time <= time) {
        const auto& call = callbacks_[nextCallback_++].call;
        if (call) call();
        if (!target()) return;
    }
    if (progress >= 1 && !done_) {
        done_ = true;
        completed_();
    }
}

} // namespace stage::layout
