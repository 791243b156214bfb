#include "stage/scene/Director.h"

#include "ActionManager.h"
#include "Scheduler.h"
#include "stage/core/Log.h"
#include "stage/core/MainThreadQueue.h"
#include "stage/scene/FrameContext.h"
#include "stage/scene/FrameRenderer.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Scene.h"
#include "stage/scene/TouchDispatcher.h"
#include "stage/scene/TransitionFade.h"

#include <algorithm>
#include <cassert>

namespace stage {

namespace {
TransitionFade* asFade(Scene* scene) {
    return dynamic_cast<TransitionFade*>(scene);
}

/// Parent before children, children in child order.
void collectBackKeyLayers(Node& node, std::vector<RefPtr<Layer>>& found) {
    if (auto* layer = dynamic_cast<Layer*>(&node); layer && layer->takesBackKey()) found.emplace_back(layer);
    for (Node* child : node.children())
        collectBackKeyLayers(*child, found);
}

/// Parents before children, since a child fits within its parent's place.
void fitTreeToScreen(Node& node) {
    node.fitToScreen();
    for (Node* child : node.children())
        fitTreeToScreen(*child);
}
} // namespace

Director& Director::shared() {
    // Never destroyed: scenes still on the stack at exit must not run game code after main returns.
    static Director* director = new Director;
    return *director;
}

Director::Director()
    : touches_(std::make_unique<TouchDispatcher>(
          [this]() -> Node* { return holdsInput() ? nullptr : running_.get(); })) {}

Director::~Director() = default;

// ---- view and metrics -----------------------------------------------------------------------------

GraphicsView* Director::graphicsView() const {
    return FrameContext::shared().graphicsView();
}

void Director::setGraphicsView(GraphicsView* view) {
    FrameContext::shared().setGraphicsView(view);
}

Size Director::winSize() const {
    return FrameContext::shared().winSize();
}

Size Director::winSizeInPixels() const {
    return winSize() * contentScaleFactor();
}

Size Director::visibleSize() const {
    return FrameContext::shared().visibleSize();
}

Vec2 Director::visibleOrigin() const {
    return FrameContext::shared().visibleOrigin();
}

float Director::contentScaleFactor() const {
    return FrameContext::shared().contentScaleFactor();
}

void Director::setContentScaleFactor(float factor) {
    FrameContext::shared().setContentScaleFactor(factor);
}

void Director::setFrameInterval(double seconds) {
    assert(seconds > 0);
    frameInterval_ = seconds;
}

void Director::setFrameRenderer(std::unique_ptr<FrameRenderer> renderer) {
    renderer_ = std::move(renderer);
    markChanged();
}

// ---- scene requests -------------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(scene && stack_.empty() && "the first scene runs once");
    request(ChangeKind::Run, scene);
}

void Director::pushScene(Scene* scene) {
    assert(scene);
    request(ChangeKind::Push, scene);
}

void Director::popScene() {
    request(ChangeKind::Pop, nullptr);
}

void Director::popToRootScene() {
    request(ChangeKind::PopToRoot, nullptr);
}

void Director::replaceScene(Scene* scene) {
    assert(scene);
    request(ChangeKind::Replace, scene);
}

void Director::end() {
    endRequested_ = true;
    request(ChangeKind::End, nullptr);
}

void Director::request(ChangeKind kind, Scene* scene) {
    pending_.push_back({kind, scene});
}

bool Director::isInTransition() const {
    return asFade(running_.get()) != nullptr;
}

bool Director::holdsInput() const {
    return isInTransition() || !pending_.empty() || !running_;
}

// ---- applying changes -----------------------------------------------------------------------------

void Director::applyChanges() {
    if (pending_.empty()) return;
    // Changes asked for while these apply (from enter steps) wait for the next frame.
    std::vector<Change> changes;
    changes.swap(pending_);
    bool enterTop = false;
    for (const Change& change : changes) {
        enterTop = applyToStack(change) || enterTop;
        if (endPending_) return finishEnding();
    }
    if (enterTop && !stack_.empty()) switchTo(stack_.back().get());
}

bool Director::applyToStack(const Change& change) {
    switch (change.kind) {
    case ChangeKind::Run:
        if (!stack_.empty()) {
            STAGE_LOG_ERROR("Director", "a first scene is already running; ignoring the second");
            return false;
        }
        stack_.push_back(change.scene);
        return true;
    case ChangeKind::Push:
        stack_.push_back(change.scene);
        return true;
    case ChangeKind::Pop:
        if (stack_.size() <= 1) {
            endPending_ = true; // popping the root scene ends the game, as the host's back would
            return false;
        }
        stack_.pop_back();
        return true;
    case ChangeKind::PopToRoot:
        if (stack_.size() <= 1) return false;
        stack_.resize(1);
        return true;
    case ChangeKind::Replace:
        if (stack_.empty())
            stack_.push_back(change.scene);
        else
            stack_.back() = change.scene;
        return true;
    case ChangeKind::End:
        endPending_ = true;
        return false;
    }
    return false;
}

void Director::switchTo(Scene* nextScene) {
    RefPtr<Scene> next(nextScene);
    // A fade still running when the stack changes again ends at once. When the changes leave that fade
    // on top (a push and a pop of one entry over it), its scene comes back, not the finished fade.
    if (TransitionFade* fade = asFade(running_.get())) {
        completeTransition(*fade);
        if (next == fade) next = running_;
    }
    const RefPtr<Scene> previous = running_;
    markChanged();
    if (TransitionFade* fade = asFade(next.get())) {
        running_ = next;
        fade->onEnter();
        fade->begin(previous.get());
        transitionStartFrame_ = frameNumber();
        return;
    }
    if (previous) leave(previous.get());
    running_ = next;
    next->onEnter();
    next->onEnterTransitionFinished();
}

void Director::leave(Scene* scene) {
    scene->onExitTransitionStarted();
    scene->onExit();
    cleanupIfUnused(scene);
}

void Director::cleanupIfUnused(Scene* scene) {
    // A scene that is still on the stack (pushed over itself, or waiting below) keeps its actions.
    const bool onStack =
        std::any_of(stack_.begin(), stack_.end(), [&](const RefPtr<Scene>& s) { return s == scene; });
    if (!onStack) scene->cleanup();
}

void Director::advanceTransition(float dt) {
    TransitionFade* fade = asFade(running_.get());
    if (!fade || transitionStartFrame_ == frameNumber()) return;
    fade->advance(dt);
    if (fade->isFinished()) completeTransition(*fade);
}

void Director::completeTransition(TransitionFade& fade) {
    const RefPtr<TransitionFade> keep(&fade);
    fade.finish();
    const RefPtr<Scene> incoming(fade.incoming());
    for (RefPtr<Scene>& entry : stack_)
        if (entry == &fade) entry = incoming;
    running_ = incoming;
    fade.onExit();
    fade.cleanup();
    if (Scene* outgoing = fade.outgoing()) cleanupIfUnused(outgoing);
}

void Director::dropAllScenes() {
    pending_.clear();
    endPending_ = false;
    if (TransitionFade* fade = asFade(running_.get())) completeTransition(*fade);
    stack_.clear();
    if (const RefPtr<Scene> last = running_) {
        running_.reset();
        leave(last.get());
    }
    markChanged();
}

void Director::finishEnding() {
    dropAllScenes();
    if (endHandler_) endHandler_();
}

// ---- frames ---------------------------------------------------------------------------------------

unsigned long Director::frameNumber() const {
    return FrameContext::shared().frameNumber();
}

void Director::markChanged() {
    FrameContext::markChanged();
}

bool Director::changedSinceLastFrame() {
    return FrameContext::changedSinceLastFrame();
}

bool Director::mainLoop(float dt) {
    if (!animating_) return false;
    FrameContext& context = FrameContext::shared();
    context.beginFrame();
    const unsigned long frame = context.frameNumber();
    clock_ += dt;
    MainThreadQueue::drain();
    applyChanges();
    refitWhenVisibleAreaChanged();
    advanceTransition(dt);
    context.actionManager().update(dt, frame);
    context.scheduler().update(dt, frame);
    const bool changed = FrameContext::changedSinceLastFrame();
    if (changed && renderer_ && running_) renderer_->drawFrame(*running_);
    FrameContext::clearChanged();
    AutoreleasePool::drain();
    return changed;
}

void Director::refitWhenVisibleAreaChanged() {
    const Rect area(visibleOrigin(), visibleSize());
    if (area == fittedArea_ || !running_) return;
    fittedArea_ = area;
    if (TransitionFade* fade = asFade(running_.get())) {
        fitTreeToScreen(*fade->incoming());
        if (Scene* outgoing = fade->outgoing()) fitTreeToScreen(*outgoing);
    } else {
        fitTreeToScreen(*running_);
    }
}

void Director::dispatchBackKey() {
    if (holdsInput()) return;
    // The set is fixed when the press arrives; layers that come or go meanwhile take part next time.
    std::vector<RefPtr<Layer>> layers;
    collectBackKeyLayers(*running_, layers);
    for (const RefPtr<Layer>& layer : layers)
        layer->onBackKey();
}

void Director::reset() {
    dropAllScenes();
    FrameContext::shared().reset();
    touches_->reset();
    renderer_.reset();
    frameInterval_ = 1.0 / 60;
    displayStats_ = false;
    animating_ = true;
    endRequested_ = false;
    endHandler_ = nullptr;
    fittedArea_ = Rect();
    clock_ = 0;
    AutoreleasePool::drain();
    FrameContext::clearChanged();
}

} // namespace stage
