#include "stage/scene/Node.h"

#include "ActionManager.h"
#include "Scheduler.h"
#include "stage/scene/Action.h"
#include "stage/scene/FrameContext.h"

#include <algorithm>
#include <cassert>

namespace stage {

namespace {
const std::string kUpdateKey = "stage.update";

ActionManager& actions() {
    return FrameContext::shared().actionManager();
}
Scheduler& scheduler() {
    return FrameContext::shared().scheduler();
}
unsigned long currentFrame() {
    return FrameContext::shared().frameNumber();
}

std::uint8_t multiply(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(a * b / 255);
}
} // namespace

Node* Node::create() {
    return static_cast<Node*>((new Node)->autorelease());
}

Node::Node() = default;

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
}

// ---- identity and order ---------------------------------------------------------------------------

void Node::setZOrder(int zOrder) {
    zOrder_ = zOrder;
    if (!parent_) return;
    auto& siblings = parent_->children_;
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent_->insertChild(this);
    FrameContext::markChanged();
}

void Node::insertChild(Node* child) {
    // After every sibling of the same or a lower z-order: keeps insertion order among equals.
    auto place = std::upper_bound(children_.begin(), children_.end(), child->zOrder_,
                                  [](int z, const Node* sibling) { return z < sibling->zOrder_; });
    children_.insert(place, child);
}

// ---- geometry -------------------------------------------------------------------------------------

void Node::setPosition(Vec2 position) {
    position_ = position;
    FrameContext::markChanged();
}

void Node::setAnchorPoint(Vec2 anchor) {
    anchorPoint_ = anchor;
    FrameContext::markChanged();
}

Vec2 Node::anchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorForPosition_ = ignore;
    FrameContext::markChanged();
}

void Node::fillWindow() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(FrameContext::shared().winSize());
}

void Node::setContentSize(Size size) {
    contentSize_ = size;
    FrameContext::markChanged();
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
    FrameContext::markChanged();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    FrameContext::markChanged();
}

void Node::setSkew(float skewX, float skewY) {
    skewX_ = skewX;
    skewY_ = skewY;
    FrameContext::markChanged();
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().apply(Rect({}, contentSize_));
}

void Node::fitToScreen() {
    if (screenFit_ == ScreenFit::None || contentSize_.width <= 0 || contentSize_.height <= 0) return;
    const FrameContext& frame = FrameContext::shared();
    const Rect visible(frame.visibleOrigin(), frame.visibleSize());
    if (visible.size.width <= 0 || visible.size.height <= 0) return;
    // The visible rectangle as the parent sees it, so that the parent's own scale is allowed for.
    const Rect area = parent_ ? parent_->worldToNodeTransform().apply(visible) : visible;
    if (screenFit_ == ScreenFit::Top) {
        setPosition(position_ + Vec2(0, area.maxY() - boundingBox().maxY()));
        return;
    }
    const float across = area.size.width / contentSize_.width;
    const float up = area.size.height / contentSize_.height;
    if (screenFit_ == ScreenFit::Cover) {
        setScale(std::max(across, up));
    } else {
        // area / visible is one design point in the parent's units: the node's scale at its designed size.
        const float designed =
            std::min(area.size.width / visible.size.width, area.size.height / visible.size.height);
        setScale(std::min({across, up, designed}));
    }
    const Rect box = boundingBox();
    setPosition(position_ + Vec2(area.midX() - box.midX(), area.midY() - box.midY()));
}

// ---- look -----------------------------------------------------------------------------------------

void Node::setVisible(bool visible) {
    visible_ = visible;
    FrameContext::markChanged();
}

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    FrameContext::markChanged();
}

void Node::setColor(Color3B color) {
    color_ = color;
    FrameContext::markChanged();
}

void Node::setCascadesOpacity(bool cascade) {
    cascadeOpacity_ = cascade;
    FrameContext::markChanged();
}

void Node::setCascadesColor(bool cascade) {
    cascadeColor_ = cascade;
    FrameContext::markChanged();
}

std::uint8_t Node::displayedOpacity() const {
    std::uint8_t shown = opacity_;
    for (const Node* p = parent_; p && p->cascadeOpacity_; p = p->parent_)
        shown = multiply(shown, p->opacity_);
    return shown;
}

Color3B Node::displayedColor() const {
    Color3B shown = color_;
    for (const Node* p = parent_; p && p->cascadeColor_; p = p->parent_)
        shown = {multiply(shown.r, p->color_.r), multiply(shown.g, p->color_.g),
                 multiply(shown.b, p->color_.b)};
    return shown;
}

// ---- transforms -----------------------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = anchorPointInPoints();
    const Vec2 origin = ignoreAnchorForPosition_ ? position_ + anchor : position_;
    return AffineTransform::translation(origin) * AffineTransform::rotationDegrees(rotation_) *
           AffineTransform::skewDegrees(skewX_, skewY_) * AffineTransform::scaling(scaleX_, scaleY_) *
           AffineTransform::translation(-anchor);
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform transform = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_)
        transform = p->nodeToParentTransform() * transform;
    return transform;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return worldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return nodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 worldPoint) const {
    return convertToNodeSpace(worldPoint) - anchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(Vec2 nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints());
}

// ---- children -------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : kNoTag);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    assert(child && "adding a null child");
    assert(!child->parent_ && "the child already has a parent");
    assert(child != this);
    child->retain();
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child);
    FrameContext::markChanged();
    if (running_) {
        enter(*child);
        child->onEnterTransitionFinished();
    }
}

Node* Node::childByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    const RefPtr<Node> keep(child);
    if (child->running_) {
        child->onExitTransitionStarted();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The exit steps may have removed it already.
    auto found = std::find(children_.begin(), children_.end(), child);
    if (found == children_.end()) return;
    children_.erase(found);
    child->parent_ = nullptr;
    child->release();
    FrameContext::markChanged();
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(childByTag(tag), cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

std::span<Node* const> Node::childrenBehind() const {
    auto front =
        std::find_if(children_.begin(), children_.end(), [](const Node* c) { return c->zOrder_ >= 0; });
    return {children_.data(), static_cast<std::size_t>(front - children_.begin())};
}

std::span<Node* const> Node::childrenInFront() const {
    const std::size_t behind = childrenBehind().size();
    return {children_.data() + behind, children_.size() - behind};
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
    return {children_.begin(), children_.end()};
}

// ---- life cycle -----------------------------------------------------------------------------------
// Each step walks a snapshot of the children, so a step that adds or removes children is safe; a
// child added during the step has already entered through addChild and is not entered twice.

void Node::onEnter() {
    running_ = true;
    FrameContext::markChanged();
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && !child->running_) enter(*child);
}

void Node::enter(Node& child) {
    child.fitToScreen();
    child.onEnter();
}

void Node::onEnterTransitionFinished() {
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->onEnterTransitionFinished();
}

void Node::onExitTransitionStarted() {
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this) child->onExitTransitionStarted();
}

void Node::onExit() {
    running_ = false;
    FrameContext::markChanged();
    for (const RefPtr<Node>& child : childrenSnapshot())
        if (child->parent_ == this && child->running_) child->onExit();
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    for (const RefPtr<Node>& child : childrenSnapshot())
        child->cleanup();
}

// ---- actions --------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    actions().add(action, this, currentFrame());
    return action;
}

void Node::stopAllActions() {
    actions().removeAll(this);
}

void Node::stopAction(Action* action) {
    if (action && action->target() == this) actions().remove(action);
}

void Node::stopActionByTag(int tag) {
    actions().removeByTag(tag, this);
}

Action* Node::actionByTag(int tag) const {
    return actions().byTag(tag, this);
}

std::size_t Node::runningActionCount() const {
    return actions().count(this);
}

// ---- scheduled calls ------------------------------------------------------------------------------

void Node::schedule(ScheduledCall call, const std::string& key, ScheduleOptions options) {
    scheduler().schedule(this, key, std::move(call), options, currentFrame());
}

void Node::scheduleOnce(ScheduledCall call, float delay, const std::string& key) {
    schedule(std::move(call), key, {.interval = 0, .delay = delay, .times = 1});
}

void Node::unschedule(const std::string& key) {
    scheduler().unschedule(this, key);
}

bool Node::isScheduled(const std::string& key) const {
    return scheduler().isScheduled(this, key);
}

void Node::scheduleUpdate() {
    schedule([this](float dt) { update(dt); }, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

void Node::unscheduleAll() {
    scheduler().unscheduleAll(this);
}

void Node::update(float) {}

// ---- drawing --------------------------------------------------------------------------------------

void Node::draw(DrawContext&) {}

void Node::visit(DrawContext& context) {
    if (!visible_) return;
    for (Node* child : childrenBehind())
        child->visit(context);
    draw(context);
    for (Node* child : childrenInFront())
        child->visit(context);
}

} // namespace stage
