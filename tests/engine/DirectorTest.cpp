#include "Recording.h"

#include "stage/Director.h"
#include "stage/TestHost.h"
#include "stage/TransitionFade.h"

#include <gtest/gtest.h>

namespace {

using recording::Journal;
using stage::Director;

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
    EXPECT_EQ(director.sceneStackSize(), 1u);
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"menu leaving", "menu exit", "game enter", "game entered"}));
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

TEST_F(DirectorTest, PushingTheRunningSceneMakesItLeaveAndEnterAgain) {
    auto* game = scene("game");
    start(game);
    director.pushScene(director.runningScene());
    host.advanceFrame();
    EXPECT_EQ(journal, (Journal{"game leaving", "game exit", "game enter", "game entered"}));
    EXPECT_EQ(director.runningScene(), game);
    EXPECT_EQ(director.sceneStackSize(), 2u);
}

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

} // namespace
