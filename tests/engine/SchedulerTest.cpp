#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

struct SchedulerTest : ::testing::Test {
    TestHost host;
    Scene* scene = Scene::create();
    std::vector<float> calls;

    void SetUp() override {
        Director::shared().runWithScene(scene);
        host.advanceFrame();
    }
    // Makes a call that notes its elapsed time. It refers to the fixture's list, so the fixture
    // has to outlive the scheduling.
    Node::ScheduledCall record() {
        return [this](float dt) { calls.push_back(dt); };
    }
};

struct ScheduleRow {
    const char* name;
    ScheduleOptions options;
    double frameInterval;
    double runFor;
    std::vector<float> expected;
};

TEST(Scheduler, CallsComeAtTheirIntervalsAndStopAfterTheirCount) {
    // Calls with an interval get that interval, not the frame's length. In the last row the first
    // frame of 0.25 holds two calls and leaves 0.05 over; the second brings that to 0.3 and holds
    // three, which makes five. In the delayed row the first call gets the whole 0.5 that was
    // waited.
    const ScheduleRow rows[] = {
        {"every frame", {}, 0.25, 1, {0.25f, 0.25f, 0.25f, 0.25f}},
        {"every half second", {.interval = 0.5f}, 1.0 / 60, 2, {0.5f, 0.5f, 0.5f, 0.5f}},
        {"after a delay, then every frame", {.delay = 0.5f}, 0.25, 1, {0.5f, 0.25f, 0.25f}},
        {"three times", {.interval = 0.1f, .times = 3}, 1.0 / 60, 2, {0.1f, 0.1f, 0.1f}},
        {"catching up in a long frame", {.interval = 0.1f}, 0.25, 0.5, {0.1f, 0.1f, 0.1f, 0.1f, 0.1f}},
    };
    for (const ScheduleRow& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs its own frame length, so the host and scene are made here and not by the
        // fixture.
        TestHost host({.frameInterval = row.frameInterval});
        Scene* scene = Scene::create();
        Director::shared().runWithScene(scene);
        host.advanceFrame();
        std::vector<float> calls;
        scene->schedule([&](float dt) { calls.push_back(dt); }, "tick", row.options);
        host.advanceSeconds(row.runFor);
        ASSERT_EQ(calls.size(), row.expected.size());
        for (std::size_t i = 0; i < calls.size(); ++i)
            EXPECT_NEAR(calls[i], row.expected[i], 1e-5);
    }
}

TEST_F(SchedulerTest, AOnceCallComesAfterItsDelayOnly) {
    scene->scheduleOnce(record(), 0.1f, "later");
    // Five frames of a sixtieth are 0.083 seconds, short of the 0.1 delay; the sixth reaches it.
    host.advanceFrames(5);
    EXPECT_TRUE(calls.empty());
    host.advanceFrame();
    EXPECT_EQ(calls.size(), 1u);
    host.advanceSeconds(1);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(scene->isScheduled("later"));
}

TEST_F(SchedulerTest, ACallMayUnscheduleItselfAndReschedulingAKeyReplacesIt) {
    scene->schedule(
        [&](float) {
            calls.push_back(1);
            // Removes the entry while its own call is still running, which the scheduler has to
            // survive.
            scene->unschedule("tick");
        },
        "tick");
    host.advanceFrames(3);
    EXPECT_EQ(calls.size(), 1u);
    scene->schedule(record(), "tick");
    scene->schedule(record(), "tick");
    host.advanceFrame();
    // One call from before and one from this frame; had the second schedule added to the first
    // instead of replacing it, there would be three.
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(SchedulerTest, UpdateIsCalledEveryFrameUntilUnscheduled) {
    struct Ticking : Node {
        int ticks = 0;
        void update(float) override { ++ticks; }
    };
    auto* ticking = new Ticking;
    scene->addChild(ticking);
    // Gives up the reference from new, leaving the scene as the owner; the pointer stays valid
    // while the node is its child.
    ticking->release();
    ticking->scheduleUpdate();
    host.advanceFrames(3);
    ticking->unscheduleUpdate();
    host.advanceFrames(3);
    EXPECT_EQ(ticking->ticks, 3);
}

TEST_F(SchedulerTest, ACallScheduledDuringAFrameStartsCountingNextFrame) {
    // The outer call fires in the first frame and schedules the inner one in the middle of it. The
    // inner call must not run in that same frame, so the list is still empty until the second.
    scene->scheduleOnce([&](float) { scene->schedule(record(), "inner"); }, 0, "outer");
    host.advanceFrame();
    EXPECT_TRUE(calls.empty());
    host.advanceFrame();
    EXPECT_EQ(calls.size(), 1u);
}

} // namespace
