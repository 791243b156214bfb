// Every screen and dialog keeps what the player reads and touches inside the visible part of the frame,
// from the design's own shape to 2:1 phones, while its background still fills the frame; taps at host
// pixels reach the buttons the player sees.

#include "DialogFixture.h"

#include "ChildPath.h"
#include "FriendsDialogLayer.h"
#include "GameLayer.h"
#include "HintDialogLayer.h"
#include "LetterLayer.h"
#include "LoadLayer.h"
#include "MainMenuLayer.h"
#include "RateUsLayer.h"
#include "StoreDialogLayer.h"
#include "WinLayer.h"

#include <stage/nodes/ControlButton.h>
#include <stage/nodes/Label.h>
#include <stage/nodes/MenuItemImage.h>
#include <stage/scene/GraphicsView.h>
#include <stage/testing/RecordingSoundBackend.h>

#include <gtest/gtest.h>

namespace {

using stage::Node;
using stage::Rect;

struct FrameRow {
    stage::Size frame;
    stage::ResolutionPolicy policy;
    float contentScaleFactor;
};

void PrintTo(const FrameRow& row, std::ostream* out) {
    *out << row.frame.width << "x" << row.frame.height;
}

Rect worldBox(const Node& node) {
    return node.nodeToWorldTransform().apply(Rect(stage::Vec2(), node.contentSize()));
}

Rect visibleRect() {
    return {stage::Director::shared().visibleOrigin(), stage::Director::shared().visibleSize()};
}

constexpr float kTolerance = 0.01f;

bool inside(const Rect& inner, const Rect& outer) {
    return inner.minX() >= outer.minX() - kTolerance && inner.minY() >= outer.minY() - kTolerance &&
           inner.maxX() <= outer.maxX() + kTolerance && inner.maxY() <= outer.maxY() + kTolerance;
}

/// What the player has to read or press.
bool mustBeSeen(const Node& node) {
    if (const auto* label = dynamic_cast<const stage::Label*>(&node)) return !label->string().empty();
    return dynamic_cast<const stage::MenuItemImage*>(&node) ||
           dynamic_cast<const stage::ControlButton*>(&node);
}

/// Walks the shown part of `node`'s tree: what must be seen lies inside the visible rectangle, and
/// what covers the screen covers it. Gives how many nodes must be seen.
int expectNothingCutOff(const Node& node, const std::string& where) {
    if (!node.isVisible()) return 0;
    const Rect visible = visibleRect();
    if (node.screenFit() == stage::ScreenFit::Cover) {
        EXPECT_TRUE(inside(visible, worldBox(node))) << where << " leaves part of the frame uncovered";
    }
    int seen = 0;
    if (mustBeSeen(node)) {
        ++seen;
        EXPECT_TRUE(inside(worldBox(node), visible)) << where << " is cut off";
    }
    for (std::size_t i = 0; i < node.childCount(); ++i)
        seen += expectNothingCutOff(*node.children()[i], where + "." + std::to_string(i));
    return seen;
}

class TallScreens : public testing_support::DialogTest, public ::testing::WithParamInterface<FrameRow> {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        const FrameRow& row = GetParam();
        host.emplace(stage::TestHostOptions{
            .frameSize = row.frame, .policy = row.policy, .contentScaleFactor = row.contentScaleFactor});
        sounds = &stage::RecordingSoundBackend::install();
    }
    /// A tap where the host shows `node`'s centre, in host pixels as the platform entry gets them.
    void tapAsTheHost(const Node& node) {
        const stage::Size size = node.contentSize();
        const stage::Vec2 centre = node.convertToWorldSpace({size.width / 2, size.height / 2});
        host->tapAtPixels(stage::GraphicsView::shared().designToHost(centre));
    }
    /// Checks the running scene and writes its frame as screens/tall-<what>-<frame>.png.
    void expectRunningSceneOnScreen(const std::string& what) {
        SCOPED_TRACE(what);
        stage::Scene* scene = stage::Director::shared().runningScene();
        ASSERT_NE(scene, nullptr);
        EXPECT_GT(expectNothingCutOff(*scene, what), 0);
        const stage::Size frame = GetParam().frame;
        captureFrame("tall-" + what + "-" + std::to_string(static_cast<int>(frame.width)) + "x" +
                     std::to_string(static_cast<int>(frame.height)));
    }
    /// Taps `button` at host pixels, expects the dialog `T` on stage and the scene on screen, then
    /// closes it with the back key.
    template <class T> void openAndClose(const Node& button, const char* what) {
        tapAsTheHost(button);
        settle();
        ASSERT_NE(dialogOnStage<T>(), nullptr) << what << " did not open";
        expectRunningSceneOnScreen(what);
        host->pressBack();
        settle();
    }
};

TEST_P(TallScreens, TheMainMenu) {
    ASSERT_NE(startToMenu(), nullptr);
    expectRunningSceneOnScreen("menu");
}

TEST_P(TallScreens, TheGameScreenItsDialogsAndTheRateUsDialog) {
    GameLayer* screen = showGameScreen(12);
    ASSERT_NE(screen, nullptr);
    expectRunningSceneOnScreen("game");
    openAndClose<HintDialogLayer>(part(screen, {4, 0, 0}), "hint");
    openAndClose<StoreDialogLayer>(part(screen, {3, 0, 2, 1}), "store");
    openAndClose<FriendsDialogLayer>(part(screen, {4, 0, 1}), "share");
    screen->showRateLayer();
    settle();
    ASSERT_NE(rateUsOn(*screen), nullptr);
    expectRunningSceneOnScreen("rate-us");
}

TEST_P(TallScreens, TheLevelCompleteScreenAndTheDownloaderAfterIt) {
    GameLayer* screen = showGameScreen(12);
    ASSERT_NE(screen, nullptr);
    dynamic_cast<LetterLayer&>(part(screen, {2, 0})).nextLevel();
    host->advanceSeconds(1);
    ASSERT_NE(runningLayer<WinLayer>(), nullptr);
    expectRunningSceneOnScreen("level-complete");
    host->advanceSeconds(5); // it leaves, and the pictures of level 13 are not there
    settle();
    ASSERT_NE(LoadLayer::openDownloader(), nullptr);
    expectRunningSceneOnScreen("downloader");
}

INSTANTIATE_TEST_SUITE_P(Frames, TallScreens,
                         ::testing::Values(FrameRow{{320, 480}, stage::ResolutionPolicy::NoBorder, 1},
                                           FrameRow{{480, 640}, stage::ResolutionPolicy::ExactFit, 1},
                                           FrameRow{{480, 800}, stage::ResolutionPolicy::NoBorder, 2},
                                           FrameRow{{720, 1280}, stage::ResolutionPolicy::NoBorder, 2},
                                           FrameRow{{1080, 2160}, stage::ResolutionPolicy::NoBorder, 2}));

} // namespace
