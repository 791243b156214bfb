#include "Recording.h"

#include "stage/actions/IntervalActions.h"
#include "stage/core/MainThreadQueue.h"
#include "stage/scene/Director.h"
#include "stage/scene/FrameRenderer.h"
#include "stage/scene/TransitionFade.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using recording::Journal;
using stage::Director;

// Each test gets its own journal and host but uses the director shared by the process, which the
// host resets when it goes.
struct DirectorTest : ::testing::Test {
    Journal journal; // outlives the host, whose reset makes the scenes leave
    stage::TestHost host;
    Director& director = Director::shared();

    recording::Scene* scene(const char* name) { return recording::Scene::make(name, journal); }
    /// Runs `first` and lets its first frame pass, with a clean journal afterwards.
    void start(stage::Scene* first) {
        director.runWithScene(first);
        host.advanceFrame();
        journal.clear();
    }
};

TEST_F(DirectorTest, TheFirstSceneGetsBothEnterStepsOnTheFirstFrame) {
    director.runWithScene(scene("menu"));
    // Nothing runs yet: even the very first scene waits for a frame.
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_TRUE(journal.empty());
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"menu enter", "menu entered"}));
    EXPECT_EQ(director.sceneStackSize(), 1u);
}

TEST_F(DirectorTest, SceneChangesWaitForTheNextFrame) {
    start(scene("menu"));
    director.pushScene(scene("game"));
    EXPECT_TRUE(journal.empty());
    // The stack size, too, stays as it was until the frame applies the push.
    EXPECT_EQ(director.sceneStackSize(), 1u);
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"menu leaving", "menu exit", "game enter", "game entered"}));
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

// Once a change is waiting, the running scene is on its way out and must not react to input. The
// layer sees its open touch cancelled at once, then nothing of the release, the tap or the back
// key. After the push and the pop have been carried out, the same layer gets input as before.
TEST_F(DirectorTest, InputIsDroppedWhileASceneChangeWaitsForTheNextFrame) {
    recording::Scene* menu = scene("menu");
    auto* layer = recording::Layer::make("layer", journal);
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    menu->addChild(layer);
    start(menu);
    // A touch that began before the change is cancelled, not ended, by the change waiting.
    host.touchDown({10, 10});
    director.pushScene(scene("win"));
    host.touchUp({10, 10});
    host.tap({10, 10});
    host.pressBack();
    EXPECT_EQ(journal, (Journal{"layer began", "layer cancelled"}));
    host.advanceFrame();
    director.popScene();
    host.advanceFrame();
    // Drops the steps written so far, so that the last check sees just the new tap and back key.
    journal.clear();
    host.tap({10, 10});
    host.pressBack();
    EXPECT_EQ(journal, (Journal{"layer began", "layer ended", "layer back"}));
}

// The same object then sits on the stack twice. It goes through the full leave and enter cycle
// although it is both the outgoing and the incoming scene.
TEST_F(DirectorTest, PushingTheRunningSceneMakesItLeaveAndEnterAgain) {
    auto* game = scene("game");
    start(game);
    director.pushScene(director.runningScene());
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"game leaving", "game exit", "game enter", "game entered"}));
    EXPECT_EQ(director.runningScene(), game);
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

// Removes the upper of two entries for one object. The scene is still on the stack below, so it
// runs again after the pop instead of being discarded.
TEST_F(DirectorTest, PoppingADuplicatedEntryReEntersTheSameSceneObject) {
    auto* game = scene("game");
    start(game);
    director.pushScene(game);
    host.advanceFrame();
    journal.clear();
    director.popScene();
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"game leaving", "game exit", "game enter", "game entered"}));
    EXPECT_EQ(director.runningScene(), game);
    EXPECT_EQ(director.sceneStackSize(), 1u);
}

TEST_F(DirectorTest, PopToRootBringsBackTheRootAndDoesNothingAtTheRoot) {
    auto* menu = scene("menu");
    start(menu);
    // Both pushes are applied in one frame, giving a stack of three with "dialog" on top.
    director.pushScene(scene("game"));
    director.pushScene(scene("dialog"));
    host.advanceFrame();
    journal.clear();
    director.popToRootScene();
    host.advanceFrame();
    // "game" sits between the two and writes nothing: going to the root jumps over it without
    // entering it.
    EXPECT_EQ(journal, (Journal{"dialog leaving", "dialog exit", "menu enter", "menu entered"}));
    EXPECT_EQ(director.sceneStackSize(), 1u);
    journal.clear();
    director.popToRootScene();
    host.advanceFrame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(director.runningScene(), menu);
}

TEST_F(DirectorTest, ReplacingCleansUpTheSceneThatIsNoLongerOnTheStack) {
    auto* splash = scene("splash");
    // Replacing takes the scene off the stack; this reference keeps it alive so that its action
    // count can be read afterwards.
    const stage::RefPtr<stage::Scene> keep(splash);
    start(splash);
    // Lasts 5 s, so it cannot have run out by itself in the single frame that follows; a count of
    // 0 comes from the cleanup.
    splash->runAction(stage::MoveBy::create(5, {1, 0}));
    director.replaceScene(scene("menu"));
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"splash leaving", "splash exit", "menu enter", "menu entered"}));
    EXPECT_EQ(director.sceneStackSize(), 1u);
    EXPECT_EQ(splash->runningActionCount(), 0u);
}

// The counterpart of the replace case: a scene covered by a push stays on the stack, so its action
// must still be there when it comes back.
TEST_F(DirectorTest, ASceneWaitingBelowKeepsItsActions) {
    auto* menu = scene("menu");
    start(menu);
    menu->runAction(stage::MoveBy::create(5, {1, 0}));
    director.pushScene(scene("game"));
    host.advanceFrame();
    EXPECT_EQ(menu->runningActionCount(), 1u);
}

TEST_F(DirectorTest, ChangesAskedForWhileEnteringWaitForTheFrameAfter) {
    start(scene("menu"));
    auto* game = scene("game");
    // Asks for another push while the director is in the middle of carrying one out. The new
    // request must wait a frame, so "game" is still the running scene after the first one.
    game->whenEntering = [&] { director.pushScene(scene("loader")); };
    director.pushScene(game);
    host.advanceFrame();
    EXPECT_EQ(director.runningScene(), game);
    // Cleared so that a later entry of this scene would not push a loader again.
    game->whenEntering = nullptr;
    host.advanceFrame();
    EXPECT_EQ(journal.back(), "loader entered");
}

TEST_F(DirectorTest, EndingMakesTheSceneLeaveAndTellsTheHost) {
    int closes = 0;
    director.setEndHandler([&] { ++closes; });
    start(scene("menu"));
    director.end();
    EXPECT_TRUE(director.isEndRequested());
    // end() just marks the request; the handler is called in the next frame, once the scene has
    // left and the stack is empty.
    EXPECT_EQ(closes, 0);
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"menu leaving", "menu exit"}));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(director.runningScene(), nullptr);
    EXPECT_EQ(director.sceneStackSize(), 0u);
}

// With one entry on the stack there is nothing to go back to, so a pop counts as end() and calls
// the same handler.
TEST_F(DirectorTest, PoppingTheRootSceneEnds) {
    int closes = 0;
    director.setEndHandler([&] { ++closes; });
    start(scene("menu"));
    director.popScene();
    host.advanceFrame();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(director.runningScene(), nullptr);
}

// Leaves one of each kind of waiting work, an action, a scene change and a posted call, then stops
// the loop. A frame must return false and touch none of them, nor the clock. After the start, one
// frame picks up the posted call and the push.
TEST_F(DirectorTest, AStoppedLoopDoesNothingUntilStartedAgain) {
    auto* menu = scene("menu");
    start(menu);
    menu->runAction(stage::MoveBy::create(1, {60, 0}));
    director.pushScene(scene("game"));
    int posted = 0;
    stage::MainThreadQueue::post([&] { ++posted; });
    director.stopAnimation();
    const double clock = director.clock();
    EXPECT_FALSE(host.advanceFrame());
    EXPECT_EQ(director.clock(), clock);
    EXPECT_EQ(director.runningScene(), menu);
    EXPECT_EQ(posted, 0);
    EXPECT_FLOAT_EQ(menu->position().x, 0);
    director.startAnimation();
    host.advanceFrame();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(journal.back(), "game entered");
}

// Counts frames instead of drawing them. The director takes over the renderer, so the count lives
// with the test, which can read it without holding the renderer.
struct CountingRenderer : stage::FrameRenderer {
    explicit CountingRenderer(int& frames) : frames_(frames) {}
    void drawFrame(stage::Node&) override { ++frames_; }
    int& frames_;
};

// advanceFrame() returns whether the frame was drawn. The first frame draws the new scene, an idle
// one draws nothing, and moving a node sets the change flag, which drawing clears again.
TEST_F(DirectorTest, OnlyFramesWithAVisibleChangeAreDrawn) {
    int drawn = 0;
    director.setFrameRenderer(std::make_unique<CountingRenderer>(drawn));
    auto* menu = scene("menu");
    start(menu);
    EXPECT_EQ(drawn, 1);
    EXPECT_FALSE(host.advanceFrame());
    EXPECT_EQ(drawn, 1);
    menu->setPosition(1, 0);
    EXPECT_TRUE(director.changedSinceLastFrame());
    EXPECT_TRUE(host.advanceFrame());
    EXPECT_EQ(drawn, 2);
    EXPECT_FALSE(director.changedSinceLastFrame());
}

// ---- fades ----------------------------------------------------------------------------------------

struct FadeTest : DirectorTest {
    recording::Scene* menu = scene("menu");
    recording::Scene* game = scene("game");
    // One second long, and made for the incoming scene only; the outgoing scene is whichever runs
    // when the fade starts.
    stage::TransitionFade* fade = stage::TransitionFade::create(1.0f, game, {255, 255, 255});
    // The fade leaves the stack when it is done; this keeps it readable for the whole test.
    const stage::RefPtr<stage::TransitionFade> keepFade{fade};

    // start() clears the journal, so what a test finds there begins with the steps of the fade
    // itself.
    void SetUp() override {
        start(menu);
        director.pushScene(fade);
        host.advanceFrame(); // the fade starts
    }
};

// The incoming scene enters while the outgoing one is still on show, so two steps fall at the
// start and two at the end. 59 frames add nothing; the 60th completes the second. The stack stays
// at 2 because "game" takes over the fade's own entry.
TEST_F(FadeTest, TheFourStepsComeInTheirOrder) {
    EXPECT_EQ(journal, (Journal{"game enter", "menu leaving"}));
    EXPECT_TRUE(director.isInTransition());
    host.advanceFrames(59);
    EXPECT_EQ(journal.size(), 2u);
    host.advanceFrame(); // one second after the start
    EXPECT_EQ(journal, (Journal{"game enter", "menu leaving", "menu exit", "game entered"}));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.runningScene(), game);
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

TEST_F(FadeTest, ThePushedFadeLeavesTheSceneBelowForAPop) {
    host.advanceSeconds(1);
    journal.clear();
    director.popScene();
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"game leaving", "game exit", "menu enter", "menu entered"}));
}

// The overlay climbs from 0 to 255 in the first half and falls back in the second. At 0.25 s it is
// halfway up, 127.5, checked as 128 within 1; at 0.5 s it is fully opaque, which hides the switch
// from one scene to the other; at 0.75 s it is halfway down.
TEST_F(FadeTest, TheRendererSeesTheOutgoingSceneThenTheIncomingThroughTheColour) {
    EXPECT_EQ(fade->color(), (stage::Color3B{255, 255, 255}));
    EXPECT_EQ(fade->outgoing(), menu);
    EXPECT_EQ(fade->overlayOpacity(), 0);
    host.advanceSeconds(0.25);
    EXPECT_EQ(fade->sceneShown(), menu);
    EXPECT_NEAR(fade->progress(), 0.25, 1e-4);
    EXPECT_NEAR(fade->overlayOpacity(), 128, 1);
    host.advanceSeconds(0.25);
    EXPECT_EQ(fade->sceneShown(), game);
    EXPECT_EQ(fade->overlayOpacity(), 255);
    host.advanceSeconds(0.25);
    EXPECT_NEAR(fade->overlayOpacity(), 128, 1);
}

TEST_F(FadeTest, InputIsHeldWhileTheFadeRuns) {
    auto* layer = recording::Layer::make("layer", journal);
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    // "game" has already entered but not finished entering, so the layer is present while the fade
    // still holds input back.
    game->addChild(layer);
    journal.clear();
    host.tap({10, 10});
    host.pressBack();
    EXPECT_TRUE(journal.empty());
    host.advanceSeconds(1);
    journal.clear();
    host.tap({10, 10});
    host.pressBack();
    EXPECT_EQ(journal, (Journal{"layer began", "layer ended", "layer back"}));
}

// Halfway through, a change must not leave scenes with steps missing. The fade is completed first,
// giving "menu exit" and "game entered", and only then does "game" leave for "other". The new
// scene takes the place of "game" above "menu", so the stack stays at 2.
TEST_F(FadeTest, AChangeAskedForDuringTheFadeFinishesItFirst) {
    host.advanceSeconds(0.5);
    director.replaceScene(scene("other"));
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"game enter", "menu leaving", "menu exit", "game entered", "game leaving",
                                "game exit", "other enter", "other entered"}));
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

TEST_F(FadeTest, APushAndAPopOverTheFadingSceneInOneFrameLeaveItRunning) {
    // The game screen's downloader does this when a near server answers before the fade's next frame:
    // it pushes the incoming scene over itself, and its answer pops that entry again.
    director.pushScene(game);
    // Traced on the stack: menu and fade become menu and game when the fade is finished early, the
    // push makes it menu, game, game, and the pop brings back menu and game. The scene leaves and
    // enters once for both changes together.
    director.popScene();
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"game enter", "menu leaving", "menu exit", "game entered", "game leaving",
                                "game exit", "game enter", "game entered"}));
    EXPECT_FALSE(director.isInTransition());
    EXPECT_EQ(director.runningScene(), game);
    // As long as the whole fade; a leftover one would add steps to the eight already in the
    // journal or stop the scene.
    host.advanceSeconds(1); // no fade left over to run again
    EXPECT_TRUE(game->isRunning());
    EXPECT_EQ(journal.size(), 8u);
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

} // namespace
