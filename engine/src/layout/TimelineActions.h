#pragma once
// The two actions a running timeline is made of: one per animated node, which poses the node from its
// tracks as time passes, and one clock on the root, which runs the callbacks and reports the end.
// A timeline that follows another starts as far into itself as the other ran past its end, so a loop
// keeps its pace instead of losing up to a frame on every run.

#include "stage/layout/Timeline.h"
#include "stage/scene/Action.h"

#include <functional>
#include <vector>

namespace stage::layout {

/// Lasts a timeline; its first step also counts the `headStart` seconds the run began before it.
class TimelinePart : public FiniteTimeAction {
  public:
    void start(Node* target) override;
    void step(float dt) override;

  protected:
    TimelinePart(float duration, float headStart) : FiniteTimeAction(duration), headStart_(headStart) {}

  private:
    float headStart_;
    float unstepped_ = 0; // the head start until the first step takes it
};

/// Poses its node from the node's tracks of one timeline.
class TrackAction : public TimelinePart {
  public:
    static TrackAction* create(float duration, float headStart, std::vector<PropertyTrack> tracks);
    /// Puts the target where its tracks have it at `time` seconds.
    void poseAt(Node& node, float time) const;
    void update(float progress) override;

  private:
    TrackAction(float duration, float headStart, std::vector<PropertyTrack> tracks)
        : TimelinePart(duration, headStart), tracks_(std::move(tracks)) {}
    std::vector<PropertyTrack> tracks_;
};

/// Runs a timeline's callbacks as their times pass, then `completed` with the seconds the last step
/// ran past the end.
class TimelineClock : public TimelinePart {
  public:
    using Completion = std::function<void(float overrun)>;
    static TimelineClock* create(float duration, float headStart, std::vector<TimelineCallback> callbacks,
                                 Completion completed);
    void start(Node* target) override;
    void update(float progress) override;

  private:
    TimelineClock(float duration, float headStart, std::vector<TimelineCallback> callbacks,
                  Completion completed)
        : TimelinePart(duration, headStart), callbacks_(std::move(callbacks)),
          completed_(std::move(completed)) {}
    std::vector<TimelineCallback> callbacks_;
    Completion completed_;
    std::size_t nextCallback_ = 0;
    bool done_ = false;
};

} // namespace stage::layout
