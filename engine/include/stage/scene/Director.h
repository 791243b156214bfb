#pragma once
// The director: the scene stack, the frame loop and the clock. One per process.
//
// Scene changes (run, push, pop, pop to root, replace, end) are queued and applied together at the
// start of the next frame, so nothing changes the stack in the middle of an update. Every applied change
// makes the running scene leave and the new top enter, even when they are the same scene object (a
// scene pushed on itself, or popped back to a duplicate entry, enters again). A `TransitionFade` pushed
// or replaced onto the stack runs its fade and then gives way to its incoming scene.
//
// A frame (`mainLoop`): drain the main-thread queue, apply queued scene changes, fit the shown scenes
// to the screen again when the visible rectangle has changed (see `Node::fitToScreen`), advance a running
// fade, run actions and scheduled calls with `dt`, draw through the frame renderer when something visible
// changed, drain the autorelease pool.
//
// What nodes need of the loop (actions, scheduled calls, the frame number, the change mark, the
// screen's metrics) lives in the `FrameContext`, which the director advances; the metrics here read it.
//
// Ownership: the stack retains its scenes; the director owns the frame renderer; the graphics view is
// not owned. Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/core/Ref.h"

#include <functional>
#include <memory>
#include <vector>

namespace stage {

class FrameRenderer;
class GraphicsView;
class Scene;
class TouchDispatcher;
class TransitionFade;

class Director {
  public:
    static Director& shared();

    // ---- view and metrics -----------------------------------------------------------------------
    /// None until the host's first surface arrives.
    GraphicsView* graphicsView() const;
    void setGraphicsView(GraphicsView* view);
    /// The design resolution in points (zero without a view).
    Size winSize() const;
    Size winSizeInPixels() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    /// Image pixels per point. Default 1.
    float contentScaleFactor() const;
    void setContentScaleFactor(float factor);
    /// Seconds per frame the host aims for. Default 1/60.
    double frameInterval() const { return frameInterval_; }
    void setFrameInterval(double seconds);
    /// The frame-statistics overlay. Default off.
    bool displaysStats() const { return displayStats_; }
    void setDisplayStats(bool display) { displayStats_ = display; }

    // ---- scenes ---------------------------------------------------------------------------------
    /// The first scene: no transition, both enter steps on the first frame.
    void runWithScene(Scene* scene);
    void pushScene(Scene* scene);
    /// Pops the top entry; popping the last one ends the director.
    void popScene();
    /// Pops everything above the root scene; does nothing when only the root is left.
    void popToRootScene();
    void replaceScene(Scene* scene);
    /// Asks the host to close: the running scene leaves at the next frame and the stack empties.
    void end();
    bool isEndRequested() const { return endRequested_; }
    /// Called once the director has ended, so the host can close.
    void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

    /// The scene being shown: a `TransitionFade` while a fade runs; null before the first frame.
    Scene* runningScene() const { return running_.get(); }
    std::size_t sceneStackSize() const { return stack_.size(); }
    bool isInTransition() const;
    /// Touches and the back key are dropped during a fade, and while a scene change waits for the next
    /// frame to apply: they were meant for a screen that is on its way out.
    bool holdsInput() const;

    // ---- frame loop -----------------------------------------------------------------------------
    /// A stopped loop ignores frames entirely (the application is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    /// Runs one frame of `dt` seconds. Returns whether anything visible changed.
    bool mainLoop(float dt);
    /// Seconds of frames run so far.
    double clock() const { return clock_; }
    /// Counts frames run so far; actions and calls started during frame n first advance in frame n+1.
    unsigned long frameNumber() const;

    /// Raised by every setter of visible state; lets idle frames skip drawing.
    static void markChanged();
    static bool changedSinceLastFrame();
    void setFrameRenderer(std::unique_ptr<FrameRenderer> renderer);
    FrameRenderer* frameRenderer() const { return renderer_.get(); }

    // ---- input ----------------------------------------------------------------------------------
    TouchDispatcher& touchDispatcher() { return *touches_; }
    /// Delivers one back-key press to every running layer that takes the back key, in tree order
    /// (a parent before its children, earlier children before later ones). Held during a fade.
    void dispatchBackKey();

    /// Leaves nothing behind: scenes (which leave), queued changes, actions, calls, touches, renderer,
    /// the view, settings back to their defaults. For tests and shutdown.
    void reset();

  private:
    Director();
    ~Director();

    enum class ChangeKind { Run, Push, Pop, PopToRoot, Replace, End };
    struct Change {
        ChangeKind kind;
        RefPtr<Scene> scene;
    };
    void request(ChangeKind kind, Scene* scene);
    void applyChanges();
    /// Applies one change to the stack; returns whether the stack's top must be (re)entered.
    bool applyToStack(const Change& change);
    void switchTo(Scene* next);
    void leave(Scene* scene);
    /// Empties the stack and the queue; the running scene leaves.
    void dropAllScenes();
    void finishEnding();
    void advanceTransition(float dt);
    void completeTransition(TransitionFade& fade);
    void cleanupIfUnused(Scene* scene);
    void draw();
    void refitWhenVisibleAreaChanged();

    double frameInterval_ = 1.0 / 60;
    bool displayStats_ = false;
    bool animating_ = true;
    bool endRequested_ = false;
    bool endPending_ = false;
    std::function<void()> endHandler_;

    std::vector<RefPtr<Scene>> stack_;
    RefPtr<Scene> running_;
    std::vector<Change> pending_;
    unsigned long transitionStartFrame_ = 0;
    /// The visible rectangle the shown scenes were last fitted to.
    Rect fittedArea_;

    double clock_ = 0;

    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<TouchDispatcher> touches_;
};

} // namespace stage
