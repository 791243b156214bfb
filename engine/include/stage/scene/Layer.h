#pragma once
// A node that takes input: touches (one at a time, with a priority and a swallow flag) and the back key.
//
// A layer takes part in input only while it runs: it is registered when it enters and unregistered
// when it leaves. Touch locations are in design points (origin bottom left).
//
// Like a scene, a layer fills the window by default: its content size is the window size and its
// position places its bottom-left corner, while scaling and rotation turn around its centre.

#include "stage/scene/Node.h"
#include "stage/scene/TouchDispatcher.h"

namespace stage {

class Layer : public Node {
  public:
    static Layer* create();

    // ---- touches --------------------------------------------------------------------------------
    /// Default off.
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    /// Lower numbers are asked first; menus use -128. Default 0.
    int touchPriority() const { return touchPriority_; }
    void setTouchPriority(int priority) { touchPriority_ = priority; }
    /// A swallowing layer that claims a touch keeps it from everyone after it. Default on.
    bool swallowsTouches() const { return swallowsTouches_; }
    void setSwallowsTouches(bool swallows) { swallowsTouches_ = swallows; }
    /// Switches touches on with both settings at once.
    void enableTouches(int priority, bool swallows);

    /// Answers whether this layer claims the touch; only a claimer hears its moves and its end.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    /// The touch was taken away (the host cancelled it) before it ended.
    virtual void onTouchCancelled(const Touch& touch);

    // ---- back key -------------------------------------------------------------------------------
    /// Default off.
    bool isBackKeyEnabled() const { return backKeyEnabled_; }
    void setBackKeyEnabled(bool enabled) { backKeyEnabled_ = enabled; }
    virtual void onBackKey();

    /// Whether this layer takes touches now (running with touches on).
    bool takesTouches() const { return isRunning() && touchEnabled_; }
    /// Whether this layer takes the back key now (running with the back key on).
    bool takesBackKey() const { return isRunning() && backKeyEnabled_; }

  protected:
    Layer();

  private:
    bool touchEnabled_ = false;
    bool swallowsTouches_ = true;
    bool backKeyEnabled_ = false;
    int touchPriority_ = 0;
};

} // namespace stage
