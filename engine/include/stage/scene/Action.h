#pragma once
// The base of everything that changes a node over time.
//
// An `Action` is started on one node (its target), then stepped with the seconds that passed, until it
// says it is done. A `FiniteTimeAction` lasts a fixed number of seconds and is expressed as a function of
// progress (0 at the start, 1 at the end), which is what lets sequences, parallel groups and easing
// compose them: subclasses implement `update(progress)` and, when they read the node's state at the
// start, `start(target)`.
//
// Actions are reusable: `start` resets all progress, so a repeat restarts the same object.
// Ownership: the node's action manager retains a running action; an action does not retain its target.
// Threading: main thread only.

#include "stage/core/Ref.h"

namespace stage {

class Node;

class Action : public Ref {
  public:
    static constexpr int kNoTag = -1;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    /// The node being changed; null before `start` and after `stop`.
    Node* target() const { return target_; }

    /// Begins on `target`, forgetting any earlier progress.
    virtual void start(Node* target);
    /// Ends early or at completion; the node keeps whatever state it has.
    virtual void stop();
    /// Advances by `dt` seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;

  protected:
    Action() = default;

  private:
    Node* target_ = nullptr;
    int tag_ = kNoTag;
};

class FiniteTimeAction : public Action {
  public:
    /// Seconds from start to end; 0 for instant actions.
    float duration() const { return duration_; }
    /// Seconds stepped since the start; past the duration by what the last step ran over the end.
    double elapsed() const { return elapsed_; }

    void start(Node* target) override;
    /// Adds `dt` to the elapsed time and calls `update` with the progress, exactly 1 at the end.
    void step(float dt) override;
    bool isDone() const override;
    /// Puts the target where it belongs at `progress` (0..1; easing may go a little beyond either end).
    /// A progress of exactly 1 must leave the exact end state.
    virtual void update(float progress) = 0;

  protected:
    explicit FiniteTimeAction(float duration);

  private:
    float duration_;
    double elapsed_ = 0;
};

/// Linear interpolation that lands exactly on `to` at progress 1.
template <class T> T interpolate(const T& from, const T& to, float progress) {
    return progress == 1.0f ? to : from + (to - from) * progress;
}

} // namespace stage
