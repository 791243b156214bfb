#pragma once
// Nodes, layers and scenes that write their life-cycle steps and input into a shared journal, so a
// test can compare the exact order of what happened.

#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace recording {

using Journal = std::vector<std::string>;

template <class Base> class Recorded : public Base {
  public:
    static Recorded* make(std::string name, Journal& journal) {
        return static_cast<Recorded*>((new Recorded(std::move(name), journal))->autorelease());
    }
    Recorded(std::string name, Journal& journal) : name_(std::move(name)), journal_(journal) {}

    /// When set, the step is logged but the base step (and so the children's) is skipped.
    bool skipEnter = false;
    bool skipEnterTransitionFinished = false;
    /// Run after the step is logged.
    std::function<void()> whenEntering;

    void onEnter() override {
        note("enter");
        if (!skipEnter) Base::onEnter();
        if (whenEntering) whenEntering();
    }
    void onEnterTransitionFinished() override {
        note("entered");
        if (!skipEnterTransitionFinished) Base::onEnterTransitionFinished();
    }
    void onExitTransitionStarted() override {
        note("leaving");
        Base::onExitTransitionStarted();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }

  protected:
    void note(const char* step) { journal_.push_back(name_ + " " + step); }

  private:
    std::string name_;
    Journal& journal_;
};

using Node = Recorded<stage::Node>;
using Scene = Recorded<stage::Scene>;

/// Also writes the touches and back-key presses it gets.
class Layer : public Recorded<stage::Layer> {
  public:
    using Recorded::Recorded;
    static Layer* make(std::string name, Journal& journal) {
        return static_cast<Layer*>((new Layer(std::move(name), journal))->autorelease());
    }

    std::function<void()> whenBackKey;
    std::function<void()> whenTouchBegan;
    /// What touch began answers.
    bool claimsTouches = true;

    void onBackKey() override {
        note("back");
        if (whenBackKey) whenBackKey();
    }
    bool onTouchBegan(const stage::Touch&) override {
        note("began");
        if (whenTouchBegan) whenTouchBegan();
        return claimsTouches;
    }
    void onTouchMoved(const stage::Touch&) override { note("moved"); }
    void onTouchEnded(const stage::Touch&) override { note("ended"); }
    void onTouchCancelled(const stage::Touch&) override { note("cancelled"); }
};

} // namespace recording
