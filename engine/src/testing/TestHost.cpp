#include "stage/testing/TestHost.h"

#include "stage/core/MainThreadQueue.h"
#include "stage/core/NotificationCenter.h"
#include "stage/core/Ref.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/TouchDispatcher.h"
#include "stage/scene/TransitionFade.h"

#include <cmath>

namespace stage {

TestHost::TestHost(TestHostOptions options) : frameInterval_(options.frameInterval) {
    reset();
    GraphicsView& view = GraphicsView::shared();
    view.setFrameSize(options.frameSize.width, options.frameSize.height);
    view.setDesignResolutionSize(options.designSize.width, options.designSize.height, options.policy);
    Director& director = Director::shared();
    director.setGraphicsView(&view);
    director.setContentScaleFactor(options.contentScaleFactor);
    director.setFrameInterval(options.frameInterval);
}

TestHost::~TestHost() {
    reset();
}

void TestHost::reset() {
    Director::shared().reset();
    MainThreadQueue::drain();
    NotificationCenter::shared().reset();
    MessageBox::clearRecord();
    MessageBox::setHook(nullptr);
    GraphicsView::shared().reset();
    AutoreleasePool::drain();
}

bool TestHost::advanceFrame() {
    return Director::shared().mainLoop(static_cast<float>(frameInterval_));
}

void TestHost::advanceFrames(int count) {
    for (int i = 0; i < count; ++i)
        advanceFrame();
}

void TestHost::advanceSeconds(double seconds) {
    // A hair under a whole number of frames is that number: 0.1 s at 1/60 s is 6 frames.
    advanceFrames(static_cast<int>(std::ceil(seconds / frameInterval_ - 1e-6)));
}

double TestHost::clock() const {
    return Director::shared().clock();
}

void TestHost::touchDown(Vec2 location, int id) {
    Director::shared().touchDispatcher().touchBegan(id, location);
}

void TestHost::touchMove(Vec2 location, int id) {
    Director::shared().touchDispatcher().touchMoved(id, location);
}

void TestHost::touchUp(Vec2 location, int id) {
    Director::shared().touchDispatcher().touchEnded(id, location);
}

void TestHost::touchCancel(int id) {
    Director::shared().touchDispatcher().touchCancelled(id);
}

void TestHost::tap(Vec2 location) {
    touchDown(location);
    touchUp(location);
}

void TestHost::tapAtPixels(Vec2 hostPixels) {
    tap(GraphicsView::shared().hostToDesign(hostPixels));
}

void TestHost::pressBack() {
    Director::shared().dispatchBackKey();
}

Node* TestHost::nodeByTagPath(std::initializer_list<int> tags, Node* from) const {
    Node* node = from;
    if (!node) {
        Scene* running = Director::shared().runningScene();
        auto* fade = dynamic_cast<TransitionFade*>(running);
        node = fade ? fade->incoming() : running;
    }
    for (int tag : tags) {
        if (!node) return nullptr;
        node = node->childByTag(tag);
    }
    return node;
}

const std::vector<MessageBoxMessage>& TestHost::messageBoxes() const {
    return MessageBox::record();
}

} // namespace stage
