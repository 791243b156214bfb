#pragma once
// Runs the scheduled calls of all nodes, in the order they were scheduled.
//
// Ownership: retains each call's node while the call is scheduled. A call scheduled during frame n
// first counts time in frame n+1; a call whose node is not running waits without counting time.
// Threading: main thread only.

#include "stage/scene/Node.h"

#include <string>
#include <vector>

namespace stage {

class Scheduler {
  public:
    /// Replaces any call of `target` under the same key.
    void schedule(Node* target, const std::string& key, Node::ScheduledCall call, ScheduleOptions options,
                  unsigned long frame);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;
    void update(float dt, unsigned long frame);
    /// Drops everything (for reset).
    void clear();

  private:
    struct Timer {
        RefPtr<Node> target;
        std::string key;
        Node::ScheduledCall call;
        ScheduleOptions options;
        unsigned long startFrame;
        double untilNext;
        double sinceLast = 0;
        unsigned calls = 0;
        bool removed = false;
    };
    /// Makes the calls of timers_[index] that are due.
    void advance(std::size_t index, double dt);
    void compact();

    std::vector<Timer> timers_;
    bool updating_ = false;
};

} // namespace stage
