// What the game screen asks of the host: the full-screen advert at levels 30, 45, 60 and so on (once
// per level), and the leaderboard from the top bar.

#include "ScreenFixture.h"
#include "TestJvm.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "TopBar.h"

#include <gtest/gtest.h>

namespace {

using G = GameManager;
using testing_support::drainHostCalls;

class GameScreenHost : public testing_support::ScreenTest {
  protected:
    // The virtual machine comes first, so that host calls made while the game starts have
    // somewhere to go.
    void SetUp() override {
        testing_support::testJvm();
        ScreenTest::SetUp();
    }
    /// A dialog opens and closes over the game screen: two more passes.
    void openAndCloseADialog() {
        // The running scene is pushed on top of itself and popped again, so the same game screen
        // leaves and enters twice without a real dialog. touchState is 1 while the pretended
        // dialog is open and is back at 0 before the pop, so the screen returns to a state with no
        // dialog.
        stage::Director& director = stage::Director::shared();
        G::touchState = 1;
        director.pushScene(director.runningScene());
        host->advanceFrame();
        G::touchState = 0;
        director.popScene();
        host->advanceFrame();
    }
};

// Being a multiple of fifteen is not enough: 15 shows nothing and 30 is the first that does.
TEST_F(GameScreenHost, TheAdvertShowsOncePerLevelFromLevel30AtEveryFifteenth) {
    const struct Row {
        int level;
        bool shows;
    } rows[] = {{15, false}, {29, false}, {30, true}, {31, false}, {45, true}, {60, true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        TearDown();
        SetUp();
        MainMenuLayer* menu = startToMenu();
        ASSERT_NE(menu, nullptr);
        // Drops the calls of the launch and the menu, so that those compared below come from
        // opening the level.
        drainHostCalls();
        ASSERT_NE(playLevel(*menu, row.level), nullptr);
        EXPECT_EQ(drainHostCalls(), row.shows ? "mopubShowFullscreen()" : "");
        openAndCloseADialog();
        EXPECT_EQ(drainHostCalls(), "") << "no second advert at the same level";
    }
}

TEST_F(GameScreenHost, TheLeaderboardButtonSendsTheScoreUnlessADialogIsOpenOrAnAnswerIsJudged) {
    const struct Row {
        int touchState;
        bool checking;
        const char* call;
    } rows[] = {{0, false, "showLeaderboard(\"1250\")"}, {1, false, ""}, {0, true, ""}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.call);
        TearDown();
        SetUp();
        MainMenuLayer* menu = startToMenu();
        ASSERT_NE(menu, nullptr);
        G::score = 1250;
        GameLayer* screen = playLevel(*menu, 1);
        ASSERT_NE(screen, nullptr);
        drainHostCalls();
        sounds->clear();
        // Set after the level has opened and just before the tap, so that only the button meets
        // these values.
        G::touchState = row.touchState;
        G::checking = row.checking;
        tapNode(*childAtPath(screen->getTopBar(), {2, 2}));
        EXPECT_EQ(drainHostCalls(), row.call);
        // A refused tap is silent too: an empty expected call means no sound, any other exactly
        // one.
        EXPECT_EQ(sounds->plays().size(), *row.call ? 1u : 0u);
    }
}

} // namespace
