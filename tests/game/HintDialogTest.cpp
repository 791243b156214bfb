// The hint dialog over the real game screen: opening, the two hints at 554 and 555 coins, a hint
// already used, the coin store over it and the back key.

#include "DialogFixture.h"

#include "GameLayer.h"
#include "HintDialogLayer.h"
#include "StoreDialogLayer.h"
#include "TopBar.h"

#include <stage/nodes/Label.h>
#include <stage/scene/Director.h>

#include <algorithm>

namespace {

using G = GameManager;
using stage::ControlButton;
using stage::Director;
using stage::Label;
using stage::Vec2;

// Positions in the hint dialog's layout: the panel, its two hint buttons, the store and offer-wall
// buttons, and its close item.
constexpr std::size_t kPanel = 1;
// Each path is a chain of child indexes from the dialog layer down: child 1 is the panel, then its
// child 3, then that node's child 1. A change in the layout's child order breaks these paths.
// Copying an initializer_list does not copy its elements, so the lists stay at namespace scope,
// where their storage lasts.
constexpr std::initializer_list<std::size_t> kRemoveLettersButton = {kPanel, 3, 1};
constexpr std::initializer_list<std::size_t> kOpenLetterButton = {kPanel, 4, 1};
constexpr std::initializer_list<std::size_t> kStoreButton = {kPanel, 6};
constexpr std::initializer_list<std::size_t> kOfferWallButton = {kPanel, 7};
constexpr std::initializer_list<std::size_t> kCloseItem = {kPanel, 8, 0};

class HintDialog : public testing_support::DialogTest {
  protected:
    // The base fixture must be up before a screen can be shown. The "T" and the five removed tiles
    // expected below belong to the word this screen shows.
    void SetUp() override {
        DialogTest::SetUp();
        screen = showGameScreen(12);
        ASSERT_NE(screen, nullptr);
    }
    stage::Node& hintButton() { return part(screen, {4, 0, 0}); }
    // Presses the real button and waits for things to settle. The result is null when the press
    // was ignored, so callers check it.
    HintDialogLayer* openHints() {
        tapNode(hintButton());
        settle();
        return dialogOnStage<HintDialogLayer>();
    }
    // The cast is to a reference, so a path that leads to some other kind of node throws and fails
    // the test at once.
    ControlButton& button(HintDialogLayer* dialog, std::initializer_list<std::size_t> path) {
        return dynamic_cast<ControlButton&>(part(dialog, path));
    }
    static std::string text(stage::Node& node) { return dynamic_cast<Label&>(node).string(); }
    // A tile that a hint took away is marked -1 in lettersVisible; the tests reset the others to
    // 1.
    static int tilesTakenAway() {
        return static_cast<int>(std::count(G::lettersVisible.begin(), G::lettersVisible.end(), -1));
    }

    GameLayer* screen = nullptr;
};

TEST_F(HintDialog, TheHintButtonOpensItOverTheGameScreenLocalised) {
    HintDialogLayer* dialog = openHints();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(G::touchState, 1);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(Director::shared().sceneStackSize(), 2u) << "the running scene is pushed once more";

    EXPECT_EQ(text(part(dialog, {kPanel, 2})), "Hints");
    EXPECT_EQ(text(part(dialog, {kPanel, 3, 3, 1})), "Remove letters");
    EXPECT_EQ(text(part(dialog, {kPanel, 4, 4})), "Puts the first letter of the word in its place.");
    EXPECT_EQ(text(part(dialog, {kPanel, 5, 3, 1})), "Free coins");
    EXPECT_EQ(button(dialog, kStoreButton).titleForState(stage::ControlState::Normal), "Get coins");
    EXPECT_EQ(button(dialog, kOfferWallButton).titleForState(stage::ControlState::Normal), "Free coins");
    EXPECT_EQ(button(dialog, kOfferWallButton).titleLabel()->anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(part(dialog, {kPanel, 0}).anchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(part(dialog, {kPanel, 3, 3, 0}).anchorPoint(), Vec2(0, 1));
    EXPECT_EQ(part(dialog, {kPanel, 3, 3, 1}).anchorPoint(), Vec2(0.5f, -0.2f));

    // With a dialog open, or while an answer is judged, the game screen's hint button is idle.
    tapNode(hintButton());
    settle();
    EXPECT_EQ(G::touchState, 1);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(HintDialog, TheHintButtonIsIdleWhileAnAnswerIsJudged) {
    // No dialog is open here, so touchState stays 0 and only the judging flag can be what holds
    // the button back.
    G::checking = true;
    tapNode(hintButton());
    settle();
    EXPECT_EQ(dialogOnStage<HintDialogLayer>(), nullptr);
    EXPECT_EQ(G::touchState, 0);
    EXPECT_EQ(clicks(), 0);
}

// The rows test both hints one coin below the price and exactly at it, so having just enough must
// count as enough.
TEST_F(HintDialog, AHintCosts555AndOpensTheStoreWhenTheCoinsFallShort) {
    const struct {
        int money;
        bool removeLetters; // else the first letter
        bool applied;
    } rows[] = {
        {554, true, false},
        {554, false, false},
        {555, true, true},
        {555, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.money << " coins, remove letters " << row.removeLetters);
        G::money = row.money;
        // Used flags from an earlier row would make the hint free, and old letter marks would
        // spoil the counts below, so every row starts clean.
        G::hintOpenLetterUsed = G::hintRemoveLettersUsed = 0;
        G::lettersVisible.fill(1);
        G::openedLetters.fill(-1);
        HintDialogLayer* dialog = openHints();
        ASSERT_NE(dialog, nullptr);
        // Cleared after opening, so the click of the game screen's hint button is not counted.
        sounds->clear();

        tapNode(button(dialog, row.removeLetters ? kRemoveLettersButton : kOpenLetterButton));
        settle();
        if (row.applied) {
            // 555 - 555 leaves nothing, and the dialog closes by itself once the hint has been
            // applied.
            EXPECT_EQ(G::money, 0);
            EXPECT_EQ(dialogOnStage<HintDialogLayer>(), nullptr);
            EXPECT_EQ(G::touchState, 0);
            EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
            EXPECT_EQ(clicks(), 1);
            EXPECT_EQ(screen->getTopBar()->moneyLabel()->string(), "0") << "the closing pass shows the coins";
            if (row.removeLetters) {
                // Ten letters do not belong to the word and half of them go, so 10 / 2 = 5 tiles
                // are marked.
                EXPECT_EQ(tilesTakenAway(), 5) << "half of the ten letters that are not the word's";
            } else {
                EXPECT_EQ(G::openedLetters[0], 1);
                EXPECT_EQ(game().slotLetters[0], "T");
            }
        } else {
            // A refused hint takes no coins and does not mark itself as used.
            EXPECT_EQ(G::money, 554);
            EXPECT_EQ(G::hintOpenLetterUsed + G::hintRemoveLettersUsed, 0);
            EXPECT_EQ(dialogOnStage<HintDialogLayer>(), dialog) << "the hint dialog stays under the store";
            EXPECT_NE(dialogOnStage<StoreDialogLayer>(), nullptr);
            // touchState counts the dialogs on top of each other: 1 for the hints, 2 with the
            // store. The scene stack is one higher because it includes the game screen itself.
            EXPECT_EQ(G::touchState, 2);
            EXPECT_EQ(Director::shared().sceneStackSize(), 3u);
            EXPECT_EQ(clicks(), 2) << "the hint's click and the store's";
            // One press of the back key closes both dialogs, which brings the next row back to the
            // bare game screen.
            host->pressBack();
            settle();
        }
        // If a dialog were still open, the next row could not open the hints, so the loop stops
        // here.
        ASSERT_EQ(G::touchState, 0);
    }
}

TEST_F(HintDialog, AHintAlreadyUsedOnThisLevelClosesTheDialogFree) {
    for (const auto hint : {kRemoveLettersButton, kOpenLetterButton}) {
        // With no coins, a hint that was still charged for would open the store, so an absent
        // store proves that it was free.
        G::money = 0;
        G::hintOpenLetterUsed = G::hintRemoveLettersUsed = 1;
        HintDialogLayer* dialog = openHints();
        ASSERT_NE(dialog, nullptr);
        tapNode(button(dialog, hint));
        settle();
        EXPECT_EQ(G::money, 0);
        EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), nullptr);
        EXPECT_EQ(dialogOnStage<HintDialogLayer>(), nullptr);
        EXPECT_EQ(G::touchState, 0);
    }
}

TEST_F(HintDialog, AButtonOfAnotherTagOnlyClicks) {
    HintDialogLayer* dialog = openHints();
    ASSERT_NE(dialog, nullptr);
    ControlButton& odd = button(dialog, kRemoveLettersButton);
    // The tag decides which hint a button buys, and 7 stands for neither. With 5000 coins in hand,
    // a lack of money cannot be why nothing happens.
    odd.setTag(7);
    sounds->clear();
    G::money = 5000;
    tapNode(odd);
    settle();
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(G::money, 5000);
    EXPECT_EQ(dialogOnStage<HintDialogLayer>(), dialog);
    EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), nullptr);
    EXPECT_EQ(G::touchState, 1);
}

TEST_F(HintDialog, UnderTheStoreItsButtonsAreDeadUntilTheStoreCloses) {
    HintDialogLayer* dialog = openHints();
    ASSERT_NE(dialog, nullptr);
    tapNode(button(dialog, kStoreButton));
    settle();
    auto* store = dialogOnStage<StoreDialogLayer>();
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(G::touchState, 2);

    // The store covers the hint dialog, so its buttons are pressed where they are.
    G::money = 5000;
    sounds->clear();
    // Touches would land on the store, so the buttons are pressed directly and the close handler
    // is called by hand. That tests the handlers' own check that the dialog is on top.
    for (const auto path : {kRemoveLettersButton, kOpenLetterButton, kStoreButton, kOfferWallButton})
        pressButton(button(dialog, path));
    dialog->onClose(&part(dialog, kCloseItem));
    settle();
    // Ignored presses do not even click, so the check on touchState has to come before the sound.
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(G::money, 5000);
    EXPECT_EQ(G::hintOpenLetterUsed + G::hintRemoveLettersUsed, 0);
    EXPECT_EQ(G::touchState, 2);
    EXPECT_EQ(Director::shared().sceneStackSize(), 3u) << "no second store, and the hint dialog stays";

    // The store's close button gives the hint dialog back, working again.
    tapNode(part(store, {1, 9, 0}));
    settle();
    EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), nullptr);
    EXPECT_EQ(G::touchState, 1);
    // The dialog pointer from before the store opened still serves, because the hint dialog stayed
    // alive underneath.
    tapNode(button(dialog, kOpenLetterButton));
    settle();
    EXPECT_EQ(G::hintOpenLetterUsed, 1);
    // The price is taken once, leaving 4445. Had the earlier presses under the store counted, less
    // would remain.
    EXPECT_EQ(G::money, 5000 - 555);
    EXPECT_EQ(G::touchState, 0);
    EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
}

TEST_F(HintDialog, TheBackKeyClosesTheStoreAndTheHintDialogTogether) {
    // No coins means the hint is refused, which is the way the store gets opened over the dialog
    // in this test.
    G::money = 0;
    HintDialogLayer* dialog = openHints();
    ASSERT_NE(dialog, nullptr);
    tapNode(button(dialog, kOpenLetterButton)); // refused: the store opens over the dialog
    settle();
    ASSERT_NE(dialogOnStage<StoreDialogLayer>(), nullptr);
    // Cleared so that the last play checked below comes from the back key's closing and not from
    // an earlier pass.
    sounds->clear();

    host->pressBack();
    settle();
    EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), nullptr);
    EXPECT_EQ(dialogOnStage<HintDialogLayer>(), nullptr);
    // Goes from 2 straight to 0 with one key press, unlike the store's own close button, which
    // only steps back to 1.
    EXPECT_EQ(G::touchState, 0);
    EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
    EXPECT_EQ(clicks(), 0);
    EXPECT_EQ(sounds->plays().back().path, "sounds/game.mp3") << "the game screen is back in play";
}

TEST_F(HintDialog, TheCloseButtonClosesAndTheOfferWallLeavesTheSaveFileAlone) {
    HintDialogLayer* dialog = openHints();
    ASSERT_NE(dialog, nullptr);
    sounds->clear();
    tapNode(button(dialog, kOfferWallButton));
    EXPECT_EQ(clicks(), 1);
    // Pressing the offer-wall button clicks but leaves this flag unset.
    EXPECT_FALSE(G::afterOfferWall);

    tapNode(part(dialog, kCloseItem));
    settle();
    // One click from the offer-wall button and one from the close item; the click that opened the
    // dialog was cleared above.
    EXPECT_EQ(clicks(), 2);
    EXPECT_EQ(dialogOnStage<HintDialogLayer>(), nullptr);
    EXPECT_EQ(G::touchState, 0);
    EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
}

} // namespace
