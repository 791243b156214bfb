#pragma once
// Plays the named timelines of one layout file on the nodes read from it.
//
// Running a timeline starts it from its beginning: the nodes take their poses at time 0 at once, the
// properties that only other timelines animate go back to their values from the file, and the
// key frames then play as the root's actions, advanced by the engine's frames (so only while the root
// is on stage). Callbacks run as their times pass. When the timeline completes, the completion callback
// hears its name, and then its next timeline (if any) starts, unless the callback started another; the
// next one counts the time the last frame ran past the end as its own, so a loop keeps its pace.
//
// Ownership: the layout's root holds its manager (as its user object); the manager does not hold the
// root, and holds the other animated nodes so that a node the game removes stays safe to animate.
// The game may keep a reference of its own, but must not use the manager once its root is gone.
// Threading: main thread only.

#include "stage/core/Ref.h"
#include "stage/layout/Timeline.h"

#include <functional>
#include <string>
#include <vector>

namespace stage {

class Action;
class Node;

class AnimationManager : public Ref {
  public:
    using CompletionCallback = std::function<void(const std::string& timelineName)>;

    /// A manager for the tree under `root`; it reads the base pose of every animated property now.
    static AnimationManager* create(Node* root, std::vector<Timeline> timelines);

    Node* rootNode() const { return root_; }
    bool hasTimeline(const std::string& name) const { return find(name) != nullptr; }
    std::vector<std::string> timelineNames() const;

    /// Starts `name` from its beginning, stopping the running timeline. An unknown name logs one line
    /// and changes nothing.
    void runTimeline(const std::string& name);
    /// Stops the running timeline where it stands; no completion is reported.
    void stop();
    /// The running timeline's name; empty when none runs.
    const std::string& runningTimeline() const { return running_; }

    /// Called with a timeline's name each time it completes. Default none.
    void setCompletionCallback(CompletionCallback callback) { completion_ = std::move(callback); }

  private:
    struct BasePose {
        Node* node;
        AnimatedProperty property;
        std::array<float, 3> value;
    };

    AnimationManager(Node* root, std::vector<Timeline> timelines);
    ~AnimationManager() override;
    const Timeline* find(const std::string& name) const;
    void captureBasePose();
    void restoreBasePoseOutside(const Timeline& timeline);
    /// Runs the timeline `name` as if it had started `headStart` seconds ago (0 to its duration).
    void start(const std::string& name, float headStart);
    void startActions(const Timeline& timeline, float headStart);
    void completed(unsigned run, float overrun);

    Node* root_;
    std::vector<Timeline> timelines_;
    std::vector<RefPtr<Node>> heldNodes_;
    std::vector<BasePose> basePose_;
    std::vector<RefPtr<Action>> actions_;
    std::string running_;
    unsigned run_ = 0; // counts starts, so a completion of an older run is ignored
    CompletionCallback completion_;
};

} // namespace stage
