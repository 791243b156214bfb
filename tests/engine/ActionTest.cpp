#include "stage/actions/CompositeActions.h"
#include "stage/actions/InstantActions.h"
#include "stage/actions/IntervalActions.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace stage;

/// A running scene with one node to act on.
struct Stage {
    // The scene does not run until the first frame after runWithScene, so that frame is spent
    // here. An action a test adds afterwards gets its first time step from the next frame, which
    // keeps the frame counts free of an extra one.
    explicit Stage(TestHostOptions options = {}) : host(options) {
        scene->addChild(node);
        Director::shared().runWithScene(scene);
        host.advanceFrame();
    }
    // Declared ahead of the scene and node so that it is constructed before them and destroyed
    // after the other members. The two pointers below hold no reference: a test that takes the
    // node out of the scene must keep it with a RefPtr.
    TestHost host;
    Scene* scene = Scene::create();
    Node* node = Node::create();
};

// One action with the state it starts from and the state it must end in. The action comes from a
// factory because the table is built before any Stage exists, and each row makes its action for
// its own fresh node. `prepare` may be null when the node's initial state will do.
struct EndStateRow {
    const char* name;
    std::function<void(Node&)> prepare;
    std::function<Action*()> make;
    int frames; // at 1/60 s: the action is done after exactly this many frames, not one earlier
    std::function<bool(const Node&)> atEnd;
};

// Checks both sides of the deadline. The 0.1 s delay has 6 frames: after 5 it must still be
// counted as running, after the 6th it must be gone and the end state reached.
TEST(Actions, EachActionEndsExactlyOnItsEndStateOnTime) {
    int calls = 0;
    Node* calledWith = nullptr;
    const EndStateRow rows[] = {
        {"delay", nullptr, [] { return Delay::create(0.1f); }, 6, [](const Node&) { return true; }},
        {"move to", [](Node& n) { n.setPosition(3, 7); },
         [] {
             // Neither coordinate has an exact binary form, so the == in the check holds when the
             // end is set from the target itself; a sum of 30 small steps could miss it by a
             // rounding error.
             return MoveTo::create(0.5f, {100.1f, 50.3f});
         },
         30, [](const Node& n) { return n.position() == Vec2(100.1f, 50.3f); }},
        {"move by", [](Node& n) { n.setPosition(5, 5); },
         [] {
             // Relative to the prepared position: (5, 5) plus (10, -5) is (15, 0).
             return MoveBy::create(0.3f, {10, -5});
         },
         18, [](const Node& n) { return n.position() == Vec2(15, 0); }},
        {"rotate to", [](Node& n) { n.setRotation(0); }, [] { return RotateTo::create(0.05f, 10); }, 3,
         [](const Node& n) { return n.rotation() == 10; }},
        {"rotate to, no wrapping", [](Node& n) { n.setRotation(350); },
         [] { return RotateTo::create(0.1f, -20); }, 6, [](const Node& n) { return n.rotation() == -20; }},
        {"rotate by", [](Node& n) { n.setRotation(10); }, [] { return RotateBy::create(0.1f, -30); }, 6,
         [](const Node& n) { return n.rotation() == -20; }},
        {"scale to", nullptr, [] { return ScaleTo::create(0.2f, 1.5f); }, 12,
         [](const Node& n) { return n.scaleX() == 1.5f && n.scaleY() == 1.5f; }},
        {"scale to per axis", nullptr, [] { return ScaleTo::create(0.2f, 2.0f, 0.3f); }, 12,
         [](const Node& n) { return n.scaleX() == 2.0f && n.scaleY() == 0.3f; }},
        {"skew to", nullptr, [] { return SkewTo::create(0.25f, 10, -20); }, 15,
         [](const Node& n) { return n.skewX() == 10 && n.skewY() == -20; }},
        {"tint to", nullptr,
         [] {
             return TintTo::create(0.4f, {10, 200, 30});
         },
         24,
         [](const Node& n) {
             return n.color() == Color3B{10, 200, 30};
         }},
        {"fade out", nullptr, [] { return FadeOut::create(0.5f); }, 30,
         [](const Node& n) { return n.opacity() == 0; }},
        {"hide", nullptr, [] { return Hide::create(); }, 1, [](const Node& n) { return !n.isVisible(); }},
        {"show", [](Node& n) { n.setVisible(false); }, [] { return Show::create(); }, 1,
         [](const Node& n) { return n.isVisible(); }},
        {"call", nullptr, [&] { return Call::create([&] { ++calls; }); }, 1,
         [&](const Node&) { return calls == 1; }},
        {"call with the node", nullptr, [&] { return Call::create([&](Node* n) { calledWith = n; }); }, 1,
         [&](const Node& n) { return calledWith == &n; }},
    };
    for (const EndStateRow& row : rows) {
        SCOPED_TRACE(row.name);
        // A new stage per row, so no row starts from the position, rotation or visibility left by
        // the one before.
        Stage stage;
        // Calling an empty std::function throws, hence the test for rows that have nothing to
        // prepare.
        if (row.prepare) row.prepare(*stage.node);
        stage.node->runAction(row.make());
        // For the one-frame rows this advances 0 frames, so the next check shows that even an
        // instant action stays counted until a frame has run it.
        stage.host.advanceFrames(row.frames - 1);
        EXPECT_EQ(stage.node->runningActionCount(), 1u) << "done a frame early";
        stage.host.advanceFrame();
        EXPECT_EQ(stage.node->runningActionCount(), 0u) << "not done on time";
        EXPECT_TRUE(row.atEnd(*stage.node));
    }
}

TEST(Actions, IntervalActionsMoveLinearlyInBetween) {
    Stage stage;
    // 15 frames are 0.25 s, a quarter of the way from (0, 0) to (60, -30): (15, -7.5).
    stage.node->runAction(MoveTo::create(1, {60, -30}));
    stage.host.advanceFrames(15);
    EXPECT_NEAR(stage.node->position().x, 15, 1e-3);
    EXPECT_NEAR(stage.node->position().y, -7.5, 1e-3);
}

// With 0.2 s frames the second frame crosses the border at 0.25 s. The 0.15 s left over is 0.6 of
// the second part, so y is already 60; if the rest were dropped, y would still be 0. The third
// frame reaches 0.6 s, past the total of 0.5 s, and must stop at the end state.
TEST(Actions, ASequenceHandsLeftoverTimeToTheNextPart) {
    Stage stage({.frameInterval = 0.2});
    stage.node->runAction(
        Sequence::create({MoveBy::create(0.25f, {100, 0}), MoveBy::create(0.25f, {0, 100})}));
    stage.host.advanceFrames(2); // 0.4 s: the first part ended at 0.25, the second is 0.15 s in
    EXPECT_EQ(stage.node->position().x, 100);
    EXPECT_NEAR(stage.node->position().y, 60, 1e-3);
    stage.host.advanceFrame();
    EXPECT_EQ(stage.node->position(), Vec2(100, 100));
    EXPECT_EQ(stage.node->runningActionCount(), 0u);
}

TEST(Actions, AShakeSequenceEndsOnItsLastAngleAndCallsAtTheEnd) {
    Stage stage;
    // Stays negative until the call runs, which is how the test tells midway that it has not
    // happened yet.
    double calledAt = -1;
    stage.node->runAction(
        Sequence::create({Delay::create(10), RotateTo::create(0.05f, 10), RotateTo::create(0.1f, -20),
                          RotateTo::create(0.15f, 10), RotateTo::create(0.05f, 0),
                          Call::create([&] { calledAt = Director::shared().clock(); })}));
    // Frame steps are floats, so in-between angles are near; the end state is exact.
    stage.host.advanceSeconds(10);
    EXPECT_NEAR(stage.node->rotation(), 0, 1e-2);
    stage.host.advanceSeconds(0.05);
    EXPECT_NEAR(stage.node->rotation(), 10, 1e-2);
    stage.host.advanceSeconds(0.1);
    EXPECT_NEAR(stage.node->rotation(), -20, 1e-2);
    EXPECT_LT(calledAt, 0);
    // Covers the last two parts, 0.15 s and 0.05 s, and the call that follows them in the same
    // frame.
    stage.host.advanceSeconds(0.2);
    EXPECT_EQ(stage.node->rotation(), 0);
    // The parts add up to 10 + 0.05 + 0.1 + 0.15 + 0.05 = 10.35 s.
    EXPECT_NEAR(calledAt - 1.0 / 60, 10.35, 1e-4); // the scene's first frame came before the sequence
}

// MoveBy has to read its start when its turn comes. From (50, 0) it ends at (50, 20); a start read
// when the sequence was created or launched would be (0, 0) and give (0, 20).
TEST(Actions, APartStartsFromWhereThePreviousPartLeftTheNode) {
    Stage stage;
    stage.node->runAction(Sequence::create({MoveTo::create(0.1f, {50, 0}), MoveBy::create(0.1f, {0, 20})}));
    stage.host.advanceSeconds(0.2);
    EXPECT_EQ(stage.node->position(), Vec2(50, 20));
}

// The group's duration is the longer of 0.2 and 0.4 s. At 0.2 s the move is complete while the
// rotation is half done, 45 of 90 degrees, and the finished part must stay at its end while the
// other goes on.
TEST(Actions, AParallelGroupRunsItsPartsTogetherAndLastsAsLongAsTheLongest) {
    Stage stage;
    auto* group = Parallel::create({MoveTo::create(0.2f, {50, 0}), RotateTo::create(0.4f, 90)});
    EXPECT_FLOAT_EQ(group->duration(), 0.4f);
    stage.node->runAction(group);
    stage.host.advanceSeconds(0.2);
    EXPECT_EQ(stage.node->position(), Vec2(50, 0));
    EXPECT_NEAR(stage.node->rotation(), 45, 1e-3);
    stage.host.advanceSeconds(0.2);
    EXPECT_EQ(stage.node->rotation(), 90);
    EXPECT_EQ(stage.node->runningActionCount(), 0u);
}

TEST(Actions, ElasticEaseOutIsExactAtBothEndsAndOvershootsBetween) {
    EXPECT_EQ(EaseElasticOut::ease(0, 0.3f), 0);
    EXPECT_EQ(EaseElasticOut::ease(1, 0.3f), 1);
    // The usual elastic curve, 2^(-10t) * sin((t - p/4) * 2π/p) + 1, gives 0.5 * sin(30°) + 1 =
    // 1.25 for t = 0.1 and p = 0.3.
    EXPECT_NEAR(EaseElasticOut::ease(0.1f, 0.3f), 1.25, 1e-3);

    Stage stage;
    stage.node->runAction(EaseElasticOut::create(MoveTo::create(0.5f, {100, 0})));
    // 0.05 s of 0.5 s is t = 0.1, a point where the curve is above 1, so the node is beyond x =
    // 100 before it settles there.
    stage.host.advanceSeconds(0.05);
    EXPECT_GT(stage.node->position().x, 100);
    stage.host.advanceSeconds(0.45);
    EXPECT_EQ(stage.node->position().x, 100);
}

// A round lasts 0.1 s, so one second holds 10 of them at either frame length. The 0.25 s frames
// need several rounds per frame and a carried rest: the count goes 2, 5, 7, 10. With one round per
// frame at most, it would stop at 4.
TEST(Actions, RepeatForeverCarriesTimeAcrossRounds) {
    for (double frame : {1.0 / 60, 0.25}) {
        SCOPED_TRACE(frame);
        Stage stage({.frameInterval = frame});
        int rounds = 0;
        stage.node->runAction(
            RepeatForever::create(Sequence::create({Delay::create(0.1f), Call::create([&] { ++rounds; })})));
        stage.host.advanceSeconds(1);
        EXPECT_EQ(rounds, 10);
        EXPECT_EQ(stage.node->runningActionCount(), 1u);
    }
}

TEST(Actions, ACallMayRemoveItsOwnNodeMidSequence) {
    Stage stage;
    // Removing the node drops the parent's reference; this one keeps it alive for the checks
    // below.
    const RefPtr<Node> keep(stage.node);
    // The call removes the node with cleanup while its sequence is being stepped. The move after
    // it must not run, so the position stays (0, 0) even though far more than 0.1 s passes.
    stage.node->runAction(Sequence::create(
        {Call::create([](Node* n) { n->removeFromParent(true); }), MoveBy::create(0.1f, {10, 0})}));
    stage.host.advanceSeconds(0.5);
    EXPECT_EQ(stage.node->parent(), nullptr);
    EXPECT_EQ(stage.node->position(), Vec2(0, 0));
    EXPECT_EQ(stage.node->runningActionCount(), 0u);
}

TEST(Actions, StoppingByTagStopsOnlyThatAction) {
    Stage stage;
    auto* move = MoveBy::create(1, {60, 0});
    move->setTag(7);
    stage.node->runAction(move);
    stage.node->runAction(RotateBy::create(1, 60));
    EXPECT_EQ(stage.node->actionByTag(7), move);
    // Stopped before any frame has passed, so the move never shifts the node, while the untagged
    // rotation goes on to 30 of its 60 degrees in half a second.
    stage.node->stopActionByTag(7);
    stage.host.advanceSeconds(0.5);
    EXPECT_EQ(stage.node->position().x, 0);
    EXPECT_NEAR(stage.node->rotation(), 30, 1e-3);
    EXPECT_EQ(stage.node->actionByTag(7), nullptr);
}

} // namespace
