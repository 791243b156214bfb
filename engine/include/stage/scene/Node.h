#pragma once
// The scene-graph node: where a thing sits on screen, how it looks, its children, its actions and its
// scheduled calls.
//
// Ownership: a parent retains its children; the action manager and the scheduler retain a node while
// it has actions or scheduled calls (so a callback may remove its own node safely). Nodes are made with
// `create()`, which hands back an autoreleased object: add it somewhere or hold it in a `RefPtr`.
//
// Life cycle: a node is "running" between `onEnter` and `onExit`. The four steps are virtual; the base
// versions pass the step on to the children in child order, so a subclass that does not call the base
// keeps its children out of that step. Actions and scheduled calls advance only while the node runs.
//
// Screen fit: a node may place itself in the visible part of the design area (the whole of it under exact
// fit, its middle under no border on tall screens) each time it enters and whenever that part changes,
// so that a screen's content stays on screen while its background still fills it. The parent places a
// child just before the child's `onEnter`, so an override that keeps its children out still gets placed.
//
// Child order: ascending z-order, and among equal z-orders the order in which they were added (or last
// re-ordered). Drawing visits children with z-order below 0, then the node, then the rest.
//
// Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/core/Ref.h"

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace stage {

class Action;
class DrawContext;

/// How a scheduled call repeats. Defaults: every frame, starting with the next frame, forever.
struct ScheduleOptions {
    /// Seconds between calls; 0 calls once per frame.
    float interval = 0;
    /// Seconds before the first call; 0 waits one interval (or one frame when the interval is 0).
    float delay = 0;
    /// How many calls in all; 0 means no limit.
    unsigned times = 0;
};

/// How a node places itself in the visible rectangle; see "Screen fit" above.
enum class ScreenFit {
    /// Stays where it was put. The default.
    None,
    /// Scaled uniformly to fit inside the visible rectangle, never larger than designed, and centred in it.
    Contain,
    /// Scaled uniformly to cover the whole visible rectangle, whatever its parent's scale, and centred in
    /// it (a background).
    Cover,
    /// Keeps its scale and moves up or down until its top edge meets the top of the visible rectangle (a
    /// bar along the top of a tall screen, whose content is centred lower down).
    Top,
};

class Node : public Ref {
  public:
    static constexpr int kNoTag = -1;

    static Node* create();

    // ---- identity and order -------------------------------------------------------------------
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }
    /// Re-sorts the node among its siblings (it goes after the others of the same z-order).
    void setZOrder(int zOrder);

    // ---- geometry -------------------------------------------------------------------------------
    Vec2 position() const { return position_; }
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    /// Fraction of the content size (0..1 each way) that `position` refers to and that rotation and
    /// scale turn around. Default (0, 0).
    Vec2 anchorPoint() const { return anchorPoint_; }
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPointInPoints() const;
    /// When set, `position` places the node's bottom-left corner while rotation and scale still turn
    /// around the anchor point (layers and scenes work like this). Default off.
    bool ignoresAnchorPointForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size size);

    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    /// The x scale; meaningful as "the" scale when both are equal.
    float scale() const { return scaleX_; }
    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    /// Degrees, clockwise.
    float rotation() const { return rotation_; }
    void setRotation(float degrees);
    float skewX() const { return skewX_; }
    float skewY() const { return skewY_; }
    void setSkew(float skewX, float skewY);

    /// The rectangle the node covers in its parent's space.
    Rect boundingBox() const;

    ScreenFit screenFit() const { return screenFit_; }
    /// Takes effect when the node next enters, or at once with `fitToScreen()`.
    void setScreenFit(ScreenFit fit) { screenFit_ = fit; }
    /// Sets scale and position by the screen fit for the visible rectangle as it is now, from the
    /// parent's current place; a node without content size, or without a visible rectangle (no view),
    /// stays as it is. The director calls it again, parents first, when the visible rectangle changes.
    void fitToScreen();

    // ---- look -----------------------------------------------------------------------------------
    bool isVisible() const { return visible_; }
    void setVisible(bool visible);
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t opacity);
    Color3B color() const { return color_; }
    virtual void setColor(Color3B color);
    /// When set, this node's opacity (colour) multiplies into its children's. Default off.
    bool cascadesOpacity() const { return cascadeOpacity_; }
    void setCascadesOpacity(bool cascade);
    bool cascadesColor() const { return cascadeColor_; }
    void setCascadesColor(bool cascade);
    /// Opacity and colour as drawn: own values times those of the cascading ancestors.
    std::uint8_t displayedOpacity() const;
    Color3B displayedColor() const;

    // ---- attachment -----------------------------------------------------------------------------
    /// An object the node keeps alive for as long as it lives (a layout's root keeps its animation
    /// manager here). Retained; null by default.
    Ref* userObject() const { return userObject_.get(); }
    void setUserObject(Ref* object) { userObject_ = object; }

    // ---- transforms -----------------------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform parentToNodeTransform() const { return nodeToParentTransform().inverted(); }
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    /// As above, with node points measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 worldPoint) const;
    Vec2 convertToWorldSpaceAR(Vec2 nodePoint) const;

    // ---- children -------------------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    /// The first child with that tag, or null.
    Node* childByTag(int tag) const;
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childCount() const { return children_.size(); }
    Node* parent() const { return parent_; }
    /// A running child leaves first (exit transition started, exit). With `cleanup` its actions and
    /// scheduled calls are dropped for good; without, they wait (paused) until it runs again.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    /// Children with z-order below 0 (drawn before this node) and the rest (drawn after).
    std::span<Node* const> childrenBehind() const;
    std::span<Node* const> childrenInFront() const;

    // ---- life cycle -----------------------------------------------------------------------------
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionFinished();
    virtual void onExitTransitionStarted();
    virtual void onExit();
    /// Stops all actions and scheduled calls of this node and its descendants.
    virtual void cleanup();

    // ---- actions --------------------------------------------------------------------------------
    /// Starts `action` on this node; it advances from the next frame on while the node runs.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* actionByTag(int tag) const;
    std::size_t runningActionCount() const;

    // ---- scheduled calls ------------------------------------------------------------------------
    using ScheduledCall = std::function<void(float dt)>;
    /// Calls `call` with the seconds since its last call; `key` names it for `unschedule`.
    /// Scheduling an existing key replaces it.
    void schedule(ScheduledCall call, const std::string& key, ScheduleOptions options = {});
    void scheduleOnce(ScheduledCall call, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    /// Calls `update(dt)` every frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    void unscheduleAll();
    virtual void update(float dt);

    // ---- drawing --------------------------------------------------------------------------------
    /// Draws this node alone; the base draws nothing. The renderer supplies the context.
    virtual void draw(DrawContext& context);
    /// Draws the visible subtree in draw order: children behind, this node, children in front.
    virtual void visit(DrawContext& context);

  protected:
    Node();
    ~Node() override;
    /// Covers the window: content size the window size, placed by its bottom-left corner, turning and
    /// scaling about its middle (scenes and layers).
    void fillWindow();

  private:
    /// Places the child by its screen fit, then enters it.
    static void enter(Node& child);
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    std::vector<RefPtr<Node>> childrenSnapshot() const;

    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int tag_ = kNoTag;
    int zOrder_ = 0;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    float skewX_ = 0, skewY_ = 0;
    ScreenFit screenFit_ = ScreenFit::None;
    bool ignoreAnchorForPosition_ = false;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;
    std::uint8_t opacity_ = 255;
    Color3B color_ = Color3B::White;
    RefPtr<Ref> userObject_;
};

} // namespace stage
