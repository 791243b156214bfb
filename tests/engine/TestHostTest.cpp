#include "stage/testing/TestHost.h"
#include "stage/actions/IntervalActions.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

TEST(TestHost, TheClockAdvancesByFramesAndBySeconds) {
    TestHost host;
    host.advanceFrames(3);
    EXPECT_NEAR(host.clock(), 3.0 / 60, 1e-6);
    host.advanceSeconds(0.1); // six frames, not seven
    // Three frames plus 0.1 s times 60, which is six, make nine frames.
    EXPECT_NEAR(host.clock(), 9.0 / 60, 1e-6);
    EXPECT_EQ(Director::shared().frameNumber(), 9u);
}

TEST(TestHost, NodesAreFoundByTagPath) {
    TestHost host;
    Scene* scene = Scene::create();
    Node* board = Node::create();
    Node* tile = Node::create();
    scene->addChild(board, 0, 1122);
    board->addChild(tile, 0, 1133);
    Director::shared().runWithScene(scene);
    host.advanceFrame();
    // Tags are followed one level at a time, from the running scene or from the node given as
    // second argument. An empty path gives the starting node itself.
    EXPECT_EQ(host.nodeByTagPath({1122, 1133}), tile);
    EXPECT_EQ(host.nodeByTagPath({1133}, board), tile);
    EXPECT_EQ(host.nodeByTagPath({1122, 9}), nullptr);
    EXPECT_EQ(host.nodeByTagPath({}), scene);
}

TEST(TestHost, ResetLeavesTheDirectorEmpty) {
    {
        // The host goes out of scope with an action running, a scene push still queued and a
        // changed scale, and its end must undo them all.
        TestHost host;
        Scene* scene = Scene::create();
        Director::shared().runWithScene(scene);
        host.advanceFrame();
        scene->runAction(MoveBy::create(10, {1, 1}));
        Director::shared().pushScene(Scene::create());
        Director::shared().setContentScaleFactor(2);
    }
    const Director& director = Director::shared();
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(director.sceneStackSize(), 0u);
    EXPECT_EQ(director.graphicsView(), nullptr);
    EXPECT_EQ(director.contentScaleFactor(), 1);
    EXPECT_EQ(director.clock(), 0);
    TestHost host;
    host.advanceFrame();
    EXPECT_EQ(director.runningScene(), nullptr); // the queued push was dropped too
}

} // namespace
