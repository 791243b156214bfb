#include "Recording.h"

#include "stage/actions/IntervalActions.h"
#include "stage/scene/Director.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using recording::Journal;
using stage::Director;

struct LifeCycleTest : ::testing::Test {
    Journal journal; // outlives the host, whose reset makes the scenes leave
    stage::TestHost host;
    stage::Scene* scene = stage::Scene::create();

    recording::Node* node(const char* name) { return recording::Node::make(name, journal); }
    // Advances a frame after handing over the scene, so that the tests look at it only once it is
    // on stage.
    void run() {
        Director::shared().runWithScene(scene);
        host.advanceFrame();
    }
    // Covers the scene with an empty one, which makes the whole tree take its two leaving steps.
    void leave() {
        Director::shared().pushScene(stage::Scene::create());
        host.advanceFrame();
    }
};

// Each step finishes for the whole tree before the next begins. The parent comes before its
// children, and these go by z order, then by arrival: behind (-1), first and second (both 0), z1
// (1), although z1 was added first.
TEST_F(LifeCycleTest, EveryStepReachesTheChildrenInChildOrder) {
    auto* parent = node("parent");
    parent->addChild(node("z1"), 1);
    parent->addChild(node("first"), 0);
    parent->addChild(node("behind"), -1);
    parent->addChild(node("second"), 0);
    scene->addChild(parent);
    run();
    leave();
    EXPECT_EQ(journal,
              (Journal{"parent enter",   "behind enter",   "first enter",   "second enter",   "z1 enter",
                       "parent entered", "behind entered", "first entered", "second entered", "z1 entered",
                       "parent leaving", "behind leaving", "first leaving", "second leaving", "z1 leaving",
                       "parent exit",    "behind exit",    "first exit",    "second exit",    "z1 exit"}));
}

TEST_F(LifeCycleTest, ASubclassThatSkipsTheBaseStepKeepsItsChildrenOut) {
    auto* parent = node("parent");
    auto* child = node("child");
    parent->addChild(child);
    // Both flags are needed, because each step hands itself down to the children separately. The
    // parent still logs both steps, as the note is written before the base step is skipped.
    parent->skipEnter = true;
    parent->skipEnterTransitionFinished = true;
    scene->addChild(parent);
    run();
    EXPECT_EQ(journal, (Journal{"parent enter", "parent entered"}));
    EXPECT_FALSE(parent->isRunning());
    EXPECT_FALSE(child->isRunning());
}

TEST_F(LifeCycleTest, AChildAddedToARunningNodeEntersAtOnce) {
    run();
    auto* child = node("child");
    scene->addChild(child);
    // No frame is advanced after addChild, so both steps must have happened inside that call.
    EXPECT_EQ(journal, (Journal{"child enter", "child entered"}));
    EXPECT_TRUE(child->isRunning());
}

TEST_F(LifeCycleTest, ARunningChildRemovedWithCleanupLeavesAndItsActionsStop) {
    run();
    auto* child = node("child");
    scene->addChild(child);
    child->runAction(stage::MoveBy::create(1, {100, 0}));
    child->schedule([](float) {}, "tick");
    journal.clear();
    // Removal drops the scene's hold on the child; this handle keeps it alive for the checks
    // below.
    const stage::RefPtr<stage::Node> keep(child);
    child->removeFromParent(true);
    EXPECT_EQ(journal, (Journal{"child leaving", "child exit"}));
    EXPECT_FALSE(child->isRunning());
    EXPECT_EQ(child->runningActionCount(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
}

TEST_F(LifeCycleTest, LeavingPausesActionsAndScheduledCallsAndEnteringResumesThem) {
    run();
    const stage::RefPtr<stage::Node> child(stage::Node::create());
    scene->addChild(child.get());
    child->runAction(stage::MoveBy::create(1, {60, 0}));
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    host.advanceFrames(30);
    // Thirty frames of a sixtieth of a second are half of the one-second move, so 30 of its 60
    // points.
    EXPECT_FLOAT_EQ(child->position().x, 30);
    EXPECT_EQ(ticks, 30);

    // Without cleanup the action and the scheduled call stay attached but stand still. Thirty
    // frames pass unnoticed, and after the child is added again the move goes on from 30 to 60
    // rather than jumping or restarting.
    child->removeFromParent(false);
    host.advanceFrames(30);
    EXPECT_FLOAT_EQ(child->position().x, 30);
    EXPECT_EQ(ticks, 30);
    EXPECT_EQ(child->runningActionCount(), 1u);

    scene->addChild(child.get());
    host.advanceFrames(30);
    EXPECT_FLOAT_EQ(child->position().x, 60);
    EXPECT_EQ(ticks, 60);
}

TEST_F(LifeCycleTest, ActionsOnANodeThatNeverEnteredWait) {
    run();
    const stage::RefPtr<stage::Node> loose(stage::Node::create());
    loose->runAction(stage::MoveTo::create(0.1f, {10, 10}));
    // Ten times the action's length passes, yet the node has not moved, as it was never part of a
    // running scene.
    host.advanceSeconds(1);
    EXPECT_EQ(loose->position(), stage::Vec2(0, 0));
    loose->stopAllActions();
}

} // namespace
