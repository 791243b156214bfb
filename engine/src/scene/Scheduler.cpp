#include "Scheduler.h"

#include "core/RemovedEntries.h"
#include "core/TimeTolerance.h"

#include <algorithm>

namespace stage {

void Scheduler::schedule(Node* target, const std::string& key, Node::ScheduledCall call,
                         ScheduleOptions options, unsigned long frame) {
    unschedule(target, key);
    const double firstWait = options.delay > 0 ? options.delay : options.interval;
    timers_.push_back({target, key, std::move(call), options, frame, firstWait});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (Timer& timer : timers_)
        if (timer.target == target && timer.key == key) timer.removed = true;
    compact();
}

void Scheduler::unscheduleAll(const Node* target) {
    for (Timer& timer : timers_)
        if (timer.target == target) timer.removed = true;
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const Timer& timer) {
        return !timer.removed && timer.target == target && timer.key == key;
    });
}

void Scheduler::advance(std::size_t index, double dt) {
    // Re-read timers_[index] after every call: a call may schedule more timers (moving the list) or
    // unschedule itself.
    timers_[index].sinceLast += dt;
    timers_[index].untilNext -= dt;
    // Several calls may be due after a long frame; each reports the time it stands for.
    while (!timers_[index].removed && timers_[index].untilNext <= kTimeTolerance) {
        Timer& timer = timers_[index];
        const ScheduleOptions options = timer.options;
        const bool everyFrame = options.interval <= 0;
        const bool first = timer.calls == 0;
        const double reported =
            everyFrame ? timer.sinceLast : (first && options.delay > 0 ? options.delay : options.interval);
        ++timer.calls;
        timer.sinceLast = 0;
        const bool last = options.times != 0 && timer.calls >= options.times;
        if (last) timer.removed = true;
        if (everyFrame)
            timer.untilNext = 0;
        else
            timer.untilNext += options.interval;
        const Node::ScheduledCall call = timer.call; // the call may replace or unschedule itself
        call(static_cast<float>(reported));
        if (last || everyFrame) break;
    }
}

void Scheduler::update(float dt, unsigned long frame) {
    updating_ = true;
    for (std::size_t i = 0; i < timers_.size(); ++i) {
        if (timers_[i].removed || timers_[i].startFrame == frame || !timers_[i].target->isRunning()) continue;
        const RefPtr<Node> keepTarget = timers_[i].target;
        advance(i, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::compact() {
    if (updating_) return;
    eraseRemoved(timers_);
}

void Scheduler::clear() {
    std::vector<Timer> gone;
    gone.swap(timers_);
}

} // namespace stage
