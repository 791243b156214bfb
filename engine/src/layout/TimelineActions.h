#pragma once
// The two actions a running timeline is made of: one per animated node, which poses the node from its
// tracks as time passes, and one clock on the root, which runs the callbacks and reports the end.

#include "stage/Action.h"
#include "stage/Timeline.h"

#include <functional>
#include <vector>

namespace stage::layout {

/// Poses its node from the node's tracks of one timeline; lasts the timeline.
class TrackAction : public FiniteTimeAction {
  public:
    static TrackAction* create(float duration, std::vector<PropertyTrack> tracks);
    /// Puts the target where its tracks have it at `time` seconds.
    void poseAt(Node& node, float time) const;
    void update(float progress) override;

  private:
    TrackAction(float duration, std::vector<PropertyTrack> tracks)
        : FiniteTimeAction(duration), tracks_(std::move(tracks)) {}
    std::vector<PropertyTrack> tracks_;
};

/// Runs a timeline's callbacks as their times pass, then `completed`; lasts the timeline.
class TimelineClock : public FiniteTimeAction {
  public:
    static TimelineClock* create(float duration, std::vector<TimelineCallback> callbacks,
                                 std::function<void()> completed);
    void start(Node* target) override;
    void update(float progress) override;

  private:
    TimelineClock(float duration, std::vector<TimelineCallback> callbacks, std::function<void()> completed)
        : FiniteTimeAction(duration), callbacks_(std::move(callbacks)), completed_(std::move(completed)) {}
    std::vector<TimelineCallback> callbacks_;
    std::function<void()> completed_;
    std::size_t nextCallback_ = 0;
    bool done_ = false;
};

} // namespace stage::layout
