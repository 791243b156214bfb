#pragma once
// What a node needs of the frame loop, kept below the director that runs the loop: the actions'
// manager and the scheduler, the number of the frame being run, the mark that something visible
// changed, and the screen's metrics (the graphics view and the content scale).
//
// One per process. The director advances it, fills in the view and the scale, and resets it.
// Threading: main thread only.

#include "stage/core/Geometry.h"

#include <memory>

namespace stage {

class ActionManager;
class GraphicsView;
class Scheduler;

class FrameContext {
  public:
    static FrameContext& shared();

    ActionManager& actionManager() { return *actions_; }
    Scheduler& scheduler() { return *scheduler_; }

    /// Counts frames run so far; actions and calls started during frame n first advance in frame n+1.
    unsigned long frameNumber() const { return frameNumber_; }
    void beginFrame() { ++frameNumber_; }

    /// Raised by every setter of visible state; lets idle frames skip drawing.
    static void markChanged() { changed_ = true; }
    static bool changedSinceLastFrame() { return changed_; }
    static void clearChanged() { changed_ = false; }

    /// None until the host's first surface arrives.
    GraphicsView* graphicsView() const { return view_; }
    void setGraphicsView(GraphicsView* view);
    /// The design resolution in points (zero without a view).
    Size winSize() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    /// Image pixels per point. Default 1.
    float contentScaleFactor() const { return contentScaleFactor_; }
    void setContentScaleFactor(float factor);

    /// Drops every action and call, forgets the view, and starts counting frames again.
    void reset();

  private:
    FrameContext();
    ~FrameContext();

    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<Scheduler> scheduler_;
    unsigned long frameNumber_ = 0;
    static inline bool changed_ = false;
    GraphicsView* view_ = nullptr;
    float contentScaleFactor_ = 1;
};

} // namespace stage
