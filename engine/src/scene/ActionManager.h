#pragma once
// Runs the actions of all nodes, in the order they were started.
//
// Ownership: retains each action and its target while the action runs, so a step may remove or release
// its own node safely. An action started during frame n first advances in frame n+1; an action whose
// target is not running waits. Threading: main thread only.

#include "stage/scene/Action.h"
#include "stage/scene/Node.h"

#include <vector>

namespace stage {

class ActionManager {
  public:
    /// Starts `action` on `target` during frame `frame`.
    void add(Action* action, Node* target, unsigned long frame);
    void remove(Action* action);
    void removeByTag(int tag, const Node* target);
    void removeAll(const Node* target);
    Action* byTag(int tag, const Node* target) const;
    std::size_t count(const Node* target) const;
    /// Steps every running action by `dt`; finished ones stop and go.
    void update(float dt, unsigned long frame);
    /// Stops and drops everything (for reset).
    void clear();

  private:
    struct Entry {
        RefPtr<Node> target;
        RefPtr<Action> action;
        unsigned long startFrame;
        bool removed = false;
    };
    void drop(Entry& entry);
    void compact();

    std::vector<Entry> entries_;
    bool updating_ = false;
};

} // namespace stage
