#pragma once
// Actions that happen at one moment: a call, hiding and showing. Each does its work once per start.

#include "stage/scene/Action.h"

#include <functional>

namespace stage {

class InstantAction : public FiniteTimeAction {
  public:
    void start(Node* target) override;
    void update(float progress) override;

  protected:
    InstantAction() : FiniteTimeAction(0) {}
    /// The action's one piece of work; the target is set.
    virtual void perform() = 0;

  private:
    bool performed_ = false;
};

/// Calls a function, with or without the target node.
class Call : public InstantAction {
  public:
    static Call* create(std::function<void()> function);
    static Call* create(std::function<void(Node*)> function);

  protected:
    void perform() override;

  private:
    explicit Call(std::function<void(Node*)> function) : function_(std::move(function)) {}
    std::function<void(Node*)> function_;
};

class Hide : public InstantAction {
  public:
    static Hide* create();

  protected:
    void perform() override;
};

class Show : public InstantAction {
  public:
    static Show* create();

  protected:
    void perform() override;
};

} // namespace stage
