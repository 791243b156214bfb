// Timelines played by hand-made animation managers, and how a track reads between its key frames.

#include "stage/layout/AnimationManager.h"
#include "stage/scene/Director.h"
#include "stage/scene/Node.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

// Rotation is a single number, so each key's value list has one entry and readers take element 0.
PropertyTrack rotationTrack(std::vector<Keyframe> keys) {
    return {AnimatedProperty::Rotation, std::move(keys)};
}

// A time to read the track at, and the rotation expected there under one easing.
struct TrackCase {
    const char* what;
    Easing easing;
    float time;
    float expected;
};

TEST(TimelineTrack, ReadsHeldValuesOutsideItsKeysAndEasedValuesBetween) {
    const TrackCase cases[] = {
        {"before the first key", Easing::Linear, 0.0f, 10},
        {"linear half way", Easing::Linear, 1.5f, 60},
        {"instant holds until the next key", Easing::Instant, 1.9f, 10},
        {"ease in is slow at first", Easing::In, 1.5f, 10 + 100 * 0.125f},
        {"ease out is quick at first", Easing::Out, 1.5f, 10 + 100 * 0.875f},
        {"ease in and out is half way at the middle", Easing::InOut, 1.5f, 60},
        {"exactly the last key", Easing::In, 2.0f, 110},
        {"after the last key", Easing::Linear, 5.0f, 110},
    };
    for (const TrackCase& row : cases) {
        // The keys are 10 at 1 s and 110 at 2 s. The easing stands on the earlier key and shapes
        // the stretch up to the next one. At 1.5 s the linear fraction is 0.5; ease in cubes it to
        // 0.125, giving 22.5, and ease out mirrors that to 0.875, giving 97.5.
        const PropertyTrack track = rotationTrack({{1, {10}, row.easing}, {2, {110}}});
        EXPECT_FLOAT_EQ(trackValueAt(track, row.time)[0], row.expected) << row.what;
    }
}

// Holds a root with one child for the timelines to turn, and the names of completed timelines in
// the order they were reported. The root is held by reference so that it survives leaving the
// scene; the spinner is kept by the root.
struct AnimationManagerTest : ::testing::Test {
    TestHost host;
    RefPtr<Node> root = Node::create();
    Node* spinner = Node::create();
    std::vector<std::string> completed;

    AnimationManagerTest() { root->addChild(spinner); }

    // Builds a manager for the root, attaches it as the root's user object, and puts the root on
    // stage. The frame at the end makes the scene run, so a timeline started afterwards counts its
    // time from zero. No timeline is started here.
    RefPtr<AnimationManager> manager(std::vector<Timeline> timelines) {
        RefPtr<AnimationManager> made = AnimationManager::create(root.get(), std::move(timelines));
        root->setUserObject(made.get());
        made->setCompletionCallback([this](const std::string& name) { completed.push_back(name); });
        Scene* scene = Scene::create();
        scene->addChild(root.get());
        Director::shared().runWithScene(scene);
        host.advanceFrame();
        return made;
    }
    // One full turn over the given length, so the rotation tells the time within a run: 360 * time
    // / seconds.
    Timeline spin(const char* name, const char* next = "", float seconds = 1) {
        return {name, seconds, next, {}, {{spinner, {rotationTrack({{0, {0}}, {seconds, {360}}})}}}};
    }
};

TEST_F(AnimationManagerTest, AnUnknownTimelineLogsOneLineAndChangesNothing) {
    RefPtr<AnimationManager> animations = manager({spin("Enter")});
    animations->runTimeline("Enter");
    // Capturing starts after the valid run, so the one line expected can come just from the
    // unknown name.
    testing_support::LogCapture log;
    animations->runTimeline("Entre");
    EXPECT_EQ(log.lines(), std::vector<std::string>{"no timeline named 'Entre'"});
    EXPECT_EQ(animations->runningTimeline(), "Enter");
}

TEST_F(AnimationManagerTest, ACompletionThatStartsATimelineTakesThePlaceOfNext) {
    RefPtr<AnimationManager> animations = manager({spin("Enter", "Loop"), spin("Loop", "Loop"), spin("Win")});
    // Replaces the recording callback set by manager(), so it has to record the name itself. By
    // the time it returns, "Win" is running, and the "Loop" named as next must not displace it.
    animations->setCompletionCallback([&](const std::string& name) {
        completed.push_back(name);
        if (name == "Enter") animations->runTimeline("Win");
    });
    animations->runTimeline("Enter");
    // "Enter" ends at 1 s and "Win" is then 0.1 s into its run, too early to be reported.
    host.advanceSeconds(1.1);
    EXPECT_EQ(completed, std::vector<std::string>{"Enter"});
    EXPECT_EQ(animations->runningTimeline(), "Win");
}

TEST_F(AnimationManagerTest, ALoopCarriesTheTimePastItsEndIntoItsNextRun) {
    // 0.11 s is six frames and a part of the seventh: each run ends a little past its end.
    RefPtr<AnimationManager> animations = manager({spin("Loop", "Loop", 0.11f)});
    animations->runTimeline("Loop");
    host.advanceSeconds(1);
    // 9 runs of 0.11 s take 0.99 s. If each run started at zero on a frame border it would cost 7
    // whole frames, and one second would hold just 8.
    EXPECT_EQ(completed.size(), 9u);
    EXPECT_NEAR(spinner->rotation(), 360 * (1 - 9 * 0.11) / 0.11, 1); // 0.01 s into the tenth run
}

TEST_F(AnimationManagerTest, StoppingLeavesTheNodesWhereTheyStandAndReportsNothing) {
    RefPtr<AnimationManager> animations = manager({spin("Loop", "Loop")});
    animations->runTimeline("Loop");
    host.advanceSeconds(0.5);
    animations->stop();
    // Read after the stop, about half a turn in; an unchanged value a second later shows that
    // stopping neither resets the node nor moves it to the end.
    const float rotation = spinner->rotation();
    host.advanceSeconds(1);
    EXPECT_EQ(spinner->rotation(), rotation);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(animations->runningTimeline(), "");
}

TEST_F(AnimationManagerTest, TimelinesWaitWhileTheRootIsOffStage) {
    RefPtr<AnimationManager> animations = manager({spin("Enter")});
    // Off stage the timeline can be started but gets no time: 2 s pass without completing a 1 s
    // run. Once the root is back it needs its full second, so 1.1 s gives exactly one completion.
    root->removeFromParent(false);
    animations->runTimeline("Enter");
    host.advanceSeconds(2);
    EXPECT_TRUE(completed.empty());
    Director::shared().runningScene()->addChild(root.get());
    host.advanceSeconds(1.1);
    EXPECT_EQ(completed, std::vector<std::string>{"Enter"});
}

} // namespace
