#pragma once
// Actions made of other actions: one after another, all at once, eased, repeated.
//
// Ownership: a composite retains its parts. Parts start when their turn comes, so a "By" part measures
// from where the previous part left the node, and time left over when a part ends goes to the next.

#include "stage/scene/Action.h"

#include <initializer_list>
#include <vector>

namespace stage {

/// Runs its parts one after another; lasts the sum of their durations.
class Sequence : public FiniteTimeAction {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> parts);
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> parts);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<double> partEnds_; // elapsed seconds at which each part ends
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

/// Runs its parts side by side; lasts as long as the longest.
class Parallel : public FiniteTimeAction {
  public:
    static Parallel* create(std::initializer_list<FiniteTimeAction*> parts);
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

  private:
    explicit Parallel(std::vector<RefPtr<FiniteTimeAction>> parts);
    std::vector<RefPtr<FiniteTimeAction>> parts_;
    std::vector<bool> finished_;
};

/// Restarts its part each time it ends, carrying the time left over; never done.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* part);
    void start(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }

  private:
    explicit RepeatForever(FiniteTimeAction* part);
    RefPtr<FiniteTimeAction> part_;
    double elapsed_ = 0;
};

/// Elastic ease-out: overshoots and settles, exact at both ends. `period` defaults to 0.3.
class EaseElasticOut : public FiniteTimeAction {
  public:
    static EaseElasticOut* create(FiniteTimeAction* part, float period = 0.3f);
    void start(Node* target) override;
    void stop() override;
    void update(float progress) override;

    /// The eased progress for a linear progress `t`.
    static float ease(float t, float period);

  private:
    EaseElasticOut(FiniteTimeAction* part, float period);
    RefPtr<FiniteTimeAction> part_;
    float period_;
};

} // namespace stage
