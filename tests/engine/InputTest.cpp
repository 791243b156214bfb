#include "Recording.h"

#include "stage/scene/Director.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using recording::Journal;
using stage::Director;

struct InputTest : ::testing::Test {
    Journal journal; // outlives the host, whose reset makes the scenes leave
    stage::TestHost host;
    stage::Scene* scene = stage::Scene::create();

    // The frame lets the scene start running, so layers that a test adds later enter at once.
    void SetUp() override {
        Director::shared().runWithScene(scene);
        host.advanceFrame();
    }
    // Without a parent the layer goes straight into the scene. Touches are set up before the add,
    // so the layer has its priority by the time it enters.
    recording::Layer* touchLayer(const char* name, int priority, bool swallows,
                                 stage::Node* parent = nullptr) {
        auto* layer = recording::Layer::make(name, journal);
        layer->enableTouches(priority, swallows);
        (parent ? parent : scene)->addChild(layer);
        return layer;
    }
    recording::Layer* backLayer(const char* name, stage::Node* parent) {
        auto* layer = recording::Layer::make(name, journal);
        layer->setBackKeyEnabled(true);
        parent->addChild(layer);
        return layer;
    }
    /// Only the "began" lines, in the order the layers were asked.
    Journal askedOnTouch() {
        journal.clear();
        host.touchDown({10, 10});
        // Copied before the cancel, so nothing the cancel writes can get in. The cancel ends the
        // touch, which lets a test call this again with a fresh one.
        Journal asked = journal;
        host.touchCancel();
        return asked;
    }
};

// Priority -128 puts the menu first although it sits deep in the tree. The rest share priority 0
// and are asked in reverse drawing order: the later sibling first, a child before its parent, and
// the layer at z -1 last. Nobody swallows, so all five are asked.
TEST_F(InputTest, LowerPrioritiesAreAskedFirstThenTheTopmostLayer) {
    auto* game = touchLayer("game", 0, false);
    touchLayer("under", 0, false, game);
    touchLayer("menu", -128, false, game);
    touchLayer("dialog", 0, false);
    auto* behind = touchLayer("behind", 0, false);
    // Added last, this layer would be asked before the dialog if its z order did not count.
    behind->setZOrder(-1);
    EXPECT_EQ(askedOnTouch(),
              (Journal{"menu began", "dialog began", "under began", "game began", "behind began"}));
}

TEST_F(InputTest, ASwallowingClaimerStopsTheOthersAndARefusalDoesNot) {
    touchLayer("game", 0, true);
    auto* dialog = touchLayer("dialog", 0, true);
    dialog->claimsTouches = false;
    EXPECT_EQ(askedOnTouch(), (Journal{"dialog began", "game began"}));
    // The same layer now claims, and since it swallows, the game below is no longer asked.
    dialog->claimsTouches = true;
    EXPECT_EQ(askedOnTouch(), (Journal{"dialog began"}));
}

TEST_F(InputTest, OnlyClaimersHearTheMovesAndTheEnd) {
    touchLayer("game", 0, false);
    touchLayer("dialog", 0, false)->claimsTouches = false;
    journal.clear();
    host.touchDown({10, 10});
    host.touchMove({20, 20});
    host.touchUp({30, 30});
    EXPECT_EQ(journal, (Journal{"dialog began", "game began", "game moved", "game ended"}));
}

TEST_F(InputTest, TouchLocationsFollowTheFinger) {
    struct Tracker : stage::Layer {
        stage::Touch last;
        // Returning true claims the touch; without that no move would arrive.
        bool onTouchBegan(const stage::Touch& t) override { return last = t, true; }
        void onTouchMoved(const stage::Touch& t) override { last = t; }
    };
    auto* tracker = new Tracker;
    tracker->setTouchEnabled(true);
    scene->addChild(tracker);
    // Gives up the reference from new. The scene now holds the layer, so the pointer stays valid.
    tracker->release();
    host.touchDown({10, 10}, 3);
    host.touchMove({20, 25}, 3);
    EXPECT_EQ(tracker->last.id, 3);
    EXPECT_EQ(tracker->last.location, stage::Vec2(20, 25));
    EXPECT_EQ(tracker->last.previousLocation, stage::Vec2(10, 10));
    EXPECT_EQ(tracker->last.startLocation, stage::Vec2(10, 10));
}

TEST_F(InputTest, LayersTakeInputOnlyWhileTheyRun) {
    auto* layer = recording::Layer::make("layer", journal);
    layer->setTouchEnabled(true);
    layer->setBackKeyEnabled(true);
    // Keeps the layer alive while it has no parent, before the add and after the removal.
    const stage::RefPtr<stage::Layer> keep(layer);
    host.tap({10, 10});
    host.pressBack();
    scene->addChild(layer);
    layer->removeFromParent();
    journal.clear();
    host.tap({10, 10});
    host.pressBack();
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputTest, AClaimerThatLeavesHearsNoMore) {
    auto* game = touchLayer("game", 0, true);
    host.touchDown({10, 10});
    // Leaves in the middle of a touch it has claimed, so the later move and release have no one to
    // go to.
    game->removeFromParent();
    journal.clear();
    host.touchMove({20, 20});
    host.touchUp({20, 20});
    EXPECT_TRUE(journal.empty());
}

TEST_F(InputTest, TheBackKeyReachesEveryBackLayerOnceInTreeOrderThoughOneRemovesItselfAndPops) {
    Director& director = Director::shared();
    // The running scene is pushed onto itself, so the stack holds it twice and the pop leaves the
    // same scene with the same layers.
    director.pushScene(scene); // a dialog opens over the game screen, as the game's dialogs do
    host.advanceFrame();
    auto* game = backLayer("game", scene);
    backLayer("topbar", game);
    auto* dialog = backLayer("dialog", scene);
    backLayer("overlay", scene);
    // Runs in the middle of handing out the key. The layer that leaves must not make the overlay
    // miss its turn, and the newcomer enters at once but is not asked until the next press.
    dialog->whenBackKey = [&] {
        dialog->removeFromParent();
        backLayer("newcomer", scene);
        director.popScene();
    };
    journal.clear();
    host.pressBack();
    EXPECT_EQ(journal, (Journal{"game back", "topbar back", "dialog back", "dialog leaving", "dialog exit",
                                "newcomer enter", "newcomer entered", "overlay back"}));
    EXPECT_EQ(director.sceneStackSize(), 2u); // the pop waits for the next frame
    host.advanceFrame();
    EXPECT_EQ(director.sceneStackSize(), 1u);
    journal.clear();
    host.pressBack();
    EXPECT_EQ(journal, (Journal{"game back", "topbar back", "overlay back", "newcomer back"}));
}

TEST(Input, ATapAtHostPixelsLandsOnTheDesignPoint) {
    struct Tracker : stage::Layer {
        stage::Vec2 at;
        bool onTouchBegan(const stage::Touch& t) override { return at = t.location, true; }
    };
    // A plain TEST, so that this is the only host. The frame is twice the 320 by 480 design: pixel
    // (64, 96) halves to (32, 48), and since y counts up from the bottom in the design, 480 - 48
    // gives 432.
    stage::TestHost scaled({.frameSize = {640, 960}});
    auto* tracker = new Tracker;
    tracker->setTouchEnabled(true);
    auto* root = stage::Scene::create();
    root->addChild(tracker);
    tracker->release();
    Director::shared().runWithScene(root);
    scaled.advanceFrame();
    scaled.tapAtPixels({64, 96});
    EXPECT_EQ(tracker->at, stage::Vec2(32, 432));
}

} // namespace
