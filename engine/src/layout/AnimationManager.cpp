#include "stage/layout/AnimationManager.h"

#include "layout/TimelineActions.h"
#include "stage/core/Log.h"
#include "stage/scene/Node.h"

#include <algorithm>
#include <cassert>

namespace stage {

AnimationManager* AnimationManager::create(Node* root, std::vector<Timeline> timelines) {
    auto* manager = new AnimationManager(root, std::move(timelines));
    manager->autorelease();
    return manager;
}

AnimationManager::AnimationManager(Node* root, std::vector<Timeline> timelines)
    : root_(root), timelines_(std::move(timelines)) {
    assert(root_);
    captureBasePose();
}

AnimationManager::~AnimationManager() {
    stop();
}

std::vector<std::string> AnimationManager::timelineNames() const {
    std::vector<std::string> names;
    for (const Timeline& timeline : timelines_)
        names.push_back(timeline.name);
    return names;
}

const Timeline* AnimationManager::find(const std::string& name) const {
    const auto found = std::find_if(timelines_.begin(), timelines_.end(),
                                    [&](const Timeline& timeline) { return timeline.name == name; });
    return found == timelines_.end() ? nullptr : &*found;
}

void AnimationManager::captureBasePose() {
    for (const Timeline& timeline : timelines_) {
        for (const NodeTracks& animated : timeline.nodes) {
            // A node is entered once, however many timelines animate it.
            if (animated.node != root_ &&
                std::find(heldNodes_.begin(), heldNodes_.end(), animated.node) == heldNodes_.end()) {
                heldNodes_.emplace_back(animated.node);
            }
            for (const PropertyTrack& track : animated.tracks) {
                // Two timelines may animate the same property of a node. It is recorded once, and
                // its value is from before either has played.
                const bool known = std::any_of(basePose_.begin(), basePose_.end(), [&](const BasePose& pose) {
                    return pose.node == animated.node && pose.property == track.property;
                });
                if (!known) {
                    basePose_.push_back({animated.node, track.property,
                                         readAnimatedProperty(*animated.node, track.property)});
                }
            }
        }
    }
}

// If the last timeline changed two properties of a node and this one animates only the first, the
// second goes back to its recorded value here, while the first is left to the new track.
void AnimationManager::restoreBasePoseOutside(const Timeline& timeline) {
    for (const BasePose& pose : basePose_) {
        const bool animatedHere =
            std::any_of(timeline.nodes.begin(), timeline.nodes.end(), [&](const NodeTracks& animated) {
                return animated.node == pose.node &&
                       std::any_of(
                           animated.tracks.begin(), animated.tracks.end(),
                           [&](const PropertyTrack& track) { return track.property == pose.property; });
            });
        if (!animatedHere) applyAnimatedProperty(*pose.node, pose.property, pose.value);
    }
}

void AnimationManager::runTimeline(const std::string& name) {
    start(name, 0);
}

// The lookup comes before stop(), so an unknown name leaves the running timeline playing. A head
// start beyond the end is cut to it: 0.5 into a timeline of 0.3 starts at 0.3.
void AnimationManager::start(const std::string& name, float headStart) {
    const Timeline* timeline = find(name);
    if (!timeline) {
        STAGE_LOG_ERROR("AnimationManager", "no timeline named '%s'", name.c_str());
        return;
    }
    stop();
    // Has to follow stop(), which clears running_.
    running_ = timeline->name;
    restoreBasePoseOutside(*timeline);
    startActions(*timeline, std::clamp(headStart, 0.0f, timeline->duration));
}

void AnimationManager::startActions(const Timeline& timeline, float headStart) {
    for (const NodeTracks& animated : timeline.nodes) {
        // The action gets its own copy of the tracks, as the timeline needs them again for its
        // next run.
        auto* action = layout::TrackAction::create(timeline.duration, headStart,
                                                   std::vector<PropertyTrack>(animated.tracks));
        action->poseAt(*animated.node, headStart);
        actions_.emplace_back(animated.node->runAction(action));
    }
    // Copied into the clock's callback, so that completed() can compare it with what run_ has
    // become by then.
    const unsigned run = run_;
    // The manager stops its clock before it goes, so the clock may call it back without a reference.
    auto* clock = layout::TimelineClock::create(timeline.duration, headStart, timeline.callbacks,
                                                [this, run](float overrun) { completed(run, overrun); });
    actions_.emplace_back(root_->runAction(clock));
}

// The exchange empties actions_ before the first stopAction, so the loop walks a list that nothing
// called from it can change.
void AnimationManager::stop() {
    ++run_;
    running_.clear();
    // An action that has ended or been cleaned up with its node has no target any more.
    for (const RefPtr<Action>& action : std::exchange(actions_, {})) {
        if (Node* target = action->target()) target->stopAction(action.get());
    }
}

void AnimationManager::completed(unsigned run, float overrun) {
    if (run != run_) return;
    const Timeline* timeline = find(running_);
    assert(timeline);
    const std::string name = timeline->name;
    const std::string next = timeline->next;
    // Takes run_ to exactly run + 1, say from 5 to 6. A completion handler that starts or stops a
    // timeline takes it to 7 or more, and then the chained timeline is not started over its
    // choice.
    stop();
    if (completion_) completion_(name);
    // The next timeline began when this one ended, which was `overrun` seconds ago.
    if (!next.empty() && running_.empty() && run_ == run + 1) start(next, overrun);
}

} // namespace stage
