// What the dialogs ask of the host: the offer wall from the hint dialog and the coin store, and the
// market page from the rate-us dialog's second main press.

#include "DialogFixture.h"
#include "TestJvm.h"

#include "GameLayer.h"
#include "HintDialogLayer.h"
#include "RateUsLayer.h"
#include "StoreDialogLayer.h"

#include <gtest/gtest.h>

namespace {

using G = GameManager;
using testing_support::drainHostCalls;

class DialogHostCalls : public testing_support::DialogTest {
  protected:
    // The virtual machine has to exist before the base fixture starts the game, as starting may
    // already call the host.
    void SetUp() override {
        testing_support::testJvm();
        DialogTest::SetUp();
    }
    // Opens the game screen at `level` and forgets the host calls made on the way, so that a test
    // sees only those of its own taps. At level 30 that drops the full-screen advert.
    GameLayer* show(int level) {
        GameLayer* screen = showGameScreen(level);
        host->advanceSeconds(0.7); // a rate-us dialog's wait and opening
        drainHostCalls();
        return screen;
    }
};

TEST_F(DialogHostCalls, BothOfferWallButtonsOpenTheOfferWallOnlyTheStoresMarksTheSaveFile) {
    GameLayer* screen = show(12);
    ASSERT_NE(screen, nullptr);
    tapNode(part(screen, {4, 0, 0}));
    settle();
    auto* hints = dialogOnStage<HintDialogLayer>();
    ASSERT_NE(hints, nullptr);
    tapNode(part(hints, {1, 7}));
    EXPECT_EQ(drainHostCalls(), "openOfferWall()");
    // The flag is read before the store is opened, so the two buttons are told apart: the hint
    // dialog's leaves it false, the store's sets it.
    EXPECT_FALSE(G::afterOfferWall);

    // The store is reached from within the hint dialog, by another of its buttons.
    tapNode(part(hints, {1, 6}));
    settle();
    auto* store = dialogOnStage<StoreDialogLayer>();
    ASSERT_NE(store, nullptr);
    tapNode(part(store, {1, 8}));
    EXPECT_EQ(drainHostCalls(), "openOfferWall()");
    EXPECT_TRUE(G::afterOfferWall);
}

TEST_F(DialogHostCalls, TheMarketOpensOnTheSecondMainPressWhicheverButtonCameFirst) {
    for (const bool closeFirst : {false, true}) {
        SCOPED_TRACE(closeFirst ? "close first" : "main first");
        // These are static and keep the first round's values, so the second round has to put them
        // back for the dialog to show again.
        G::rated = 0;
        G::touchState = 0;
        GameLayer* screen = show(20);
        ASSERT_NE(screen, nullptr);
        RateUsLayer* dialog = rateUsOn(*screen);
        ASSERT_NE(dialog, nullptr);
        // The reference is used for both presses. That works because the first press, main or
        // close, leaves the dialog on the stage.
        auto& main = part(dialog, {2});
        tapNode(closeFirst ? part(dialog, {3}) : main);
        host->advanceFrame();
        EXPECT_EQ(drainHostCalls(), "") << "the first press only pays the bonus";
        tapNode(main);
        host->advanceFrame();
        EXPECT_EQ(drainHostCalls(), "openMarket()");
        EXPECT_EQ(rateUsOn(*screen), nullptr);
    }
}

// Main first and close second: the dialog goes away just as after two main presses, but without a
// call to the host.
TEST_F(DialogHostCalls, ClosingTheRateFormOpensNothing) {
    GameLayer* screen = show(30);
    ASSERT_NE(screen, nullptr);
    RateUsLayer* dialog = rateUsOn(*screen);
    ASSERT_NE(dialog, nullptr);
    tapNode(part(dialog, {2}));
    host->advanceFrame();
    // The second press, so it closes the dialog.
    tapNode(part(dialog, {3}));
    host->advanceFrame();
    EXPECT_EQ(rateUsOn(*screen), nullptr);
    EXPECT_EQ(drainHostCalls(), "");
}

} // namespace
