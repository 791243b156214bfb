// The coin store over the real game screen: opened from the top bar, filled from the store, a purchase
// whose coins arrive from the store's own thread, a pack outside the five, the offer wall, closing.

#include "DialogFixture.h"
#include "LogCapture.h"

#include "GameLayer.h"
#include "StoreDialogLayer.h"
#include "TopBar.h"

#include <stage/nodes/Label.h>
#include <stage/scene/Director.h>
#include <stage/store/StoreService.h>

#include <thread>

namespace {

using G = GameManager;
using stage::ControlButton;
using stage::Director;
using stage::Label;
using stage::Vec2;

constexpr std::size_t kPanel = 1;
constexpr std::size_t kFirstPack = 3;
constexpr int kPackCoins[] = {1000, 3600, 6500, 15000, 40000};

class StoreDialog : public testing_support::DialogTest {
  protected:
    void SetUp() override {
        DialogTest::SetUp();
        screen = showGameScreen(12);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use screen
        // without checking it.
        ASSERT_NE(screen, nullptr);
    }
    stage::Node& storeButton() { return part(screen, {3, 0, 2, 1}); }
    // Gives null when the tap opened nothing, so callers check the result before they use it.
    StoreDialogLayer* openStore() {
        tapNode(storeButton());
        settle();
        return dialogOnStage<StoreDialogLayer>();
    }
    /// Pack 0's node has one child fewer ahead of its buy button.
    static std::size_t offset(std::size_t pack) { return pack == 0 ? 0 : 1; }
    // The button is child 2 in pack 0 and child 3 in the others. The cast to a reference throws if
    // the layout has another kind of node there, so a wrong path cannot pass unnoticed.
    ControlButton& buyButton(StoreDialogLayer* dialog, std::size_t pack) {
        return dynamic_cast<ControlButton&>(part(dialog, {kPanel, kFirstPack + pack, 2 + offset(pack)}));
    }
    // Positions are counted as in pack 0: position 3 is child 3 there, but child 4 in pack 1.
    Label& packLabel(StoreDialogLayer* dialog, std::size_t pack, std::size_t position) {
        return dynamic_cast<Label&>(part(dialog, {kPanel, kFirstPack + pack, position + offset(pack)}));
    }

    GameLayer* screen = nullptr;
};

TEST_F(StoreDialog, PacksShowTheirNamesAndDescriptionsAndDollarPrices) {
    const struct {
        double price;
        const char* shown;
    } prices[] = {{0.99, "$0.99"}, {2.5, "$2.50"}, {10, "$10.00"}, {19.999, "$20.00"}, {0.001, "$0.00"}};
    for (std::size_t pack = 0; pack < 5; ++pack)
        store->items[TopBar::itemIdFromTag(static_cast<int>(pack))].price = prices[pack].price;

    StoreDialogLayer* dialog = openStore();
    ASSERT_NE(dialog, nullptr);
    for (std::size_t pack = 0; pack < 5; ++pack) {
        SCOPED_TRACE(::testing::Message() << "pack " << pack);
        const std::string item = TopBar::itemIdFromTag(static_cast<int>(pack));
        EXPECT_EQ(buyButton(dialog, pack).titleForState(stage::ControlState::Normal), prices[pack].shown);
        EXPECT_EQ(packLabel(dialog, pack, 3).string(), std::to_string(kPackCoins[pack]) + " coins");
        EXPECT_EQ(packLabel(dialog, pack, 3).anchorPoint(), Vec2(0, 0.15f));
        EXPECT_NE(packLabel(dialog, pack, 4).string(), item + " description");
        EXPECT_EQ(packLabel(dialog, pack, 4).anchorPoint(), Vec2(0, 1));
        EXPECT_EQ(part(dialog, {kPanel, kFirstPack + pack, 0}).anchorPoint(), Vec2(0.5f, 0.5f));
        EXPECT_EQ(part(dialog, {kPanel, kFirstPack + pack}).tag(), 1000 + static_cast<int>(pack));
    }
    EXPECT_EQ(dynamic_cast<Label&>(part(dialog, {kPanel, 2})).string(), "Coin store");
    auto& offerWall = dynamic_cast<ControlButton&>(part(dialog, {kPanel, 8}));
    EXPECT_EQ(offerWall.titleForState(stage::ControlState::Normal), "Free coins");
    EXPECT_EQ(offerWall.titleLabel()->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(StoreDialog, PackTextsAreInThePlayersLanguageOrTheStoresWhereTheTableHasNone) {
    // The store service names its packs in one language only ("money_1000 name" here).
    const struct Row {
        const char* language;
        std::size_t pack;
        std::string name, description;
    } rows[] = {
        {"ru", 0, "1000 монет", "Горсть подсказок"},
        {"de", 4, "40000 Münzen", "Der Königsschatz"},
        {"fr", 1, "3600 pièces", "Une poche pleine d’indices"},
        {"it", 3, "15000 monete", "Un forziere di monete"},
        {"us", 2, "6500 coins", "A purse of coins"},
        {"xx", 2, "money_6500 name", "money_6500 description"}, // no table at all
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.language);
        useLanguage(row.language);
        G::touchState = 0; // the last row's store is still open
        screen = showGameScreen(12);
        ASSERT_NE(screen, nullptr);
        StoreDialogLayer* dialog = openStore();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(packLabel(dialog, row.pack, 3).string(), row.name);
        EXPECT_EQ(packLabel(dialog, row.pack, 4).string(), row.description);
    }
}

// Each of the two conditions blocks the button by itself, so each is tried while the other is
// clear. A refused tap makes no click sound either.
TEST_F(StoreDialog, TheTopBarOpensItOnlyWithNoDialogOpenAndNoAnswerJudged) {
    for (const auto& [touchState, checking] : {std::pair{1, false}, std::pair{0, true}}) {
        G::touchState = touchState;
        G::checking = checking;
        tapNode(storeButton());
        settle();
        EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), nullptr);
        EXPECT_EQ(clicks(), 0);
    }
    G::touchState = 0;
    G::checking = false;
    ASSERT_NE(openStore(), nullptr);
    EXPECT_EQ(clicks(), 1);
    EXPECT_EQ(G::touchState, 1);
    // The dialog is a second scene on top of the game screen's, which stays underneath.
    EXPECT_EQ(Director::shared().sceneStackSize(), 2u);
}

TEST_F(StoreDialog, ABoughtPackReachesTheCoinsOnTheMainThreadFromTheStoresOwn) {
    StoreDialogLayer* dialog = openStore();
    ASSERT_NE(dialog, nullptr);
    G::touchState = 3; // the store's buttons answer at any count
    tapNode(buyButton(dialog, 1));
    EXPECT_EQ(store->calls.back(), "buyMarketItem product.money_3600");
    // One click for opening the store and one for buying.
    EXPECT_EQ(clicks(), 2);

    // Set before the thread starts, so the balance is there whenever the report leads to a reading
    // of it.
    store->balance = 3600;
    std::thread storeThread([] {
        stage::StoreService::report(
            {stage::StoreEventKind::CurrencyBalanceChanged, "currency_money", 3600, 3600});
    });
    // After the join the report has certainly been made, so coins still at zero mean that the
    // change is waiting for the main thread and is not merely late.
    storeThread.join();
    EXPECT_EQ(G::moneyVendra, 0) << "nothing changes off the main thread";
    // A single frame is enough to run the work queued for the main thread.
    host->advanceFrame();
    EXPECT_EQ(G::moneyVendra, 3600);
    EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), dialog) << "the store stays open";

    // Closing brings the game screen's pass, which shows the new total.
    G::touchState = 1;
    tapNode(part(dialog, {kPanel, 9, 0}));
    settle();
    EXPECT_EQ(G::touchState, 0);
    EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
    // The store's 3600 plus 500 coins that do not come from the store.
    EXPECT_EQ(screen->getTopBar()->moneyLabel()->string(), "4100");
}

TEST_F(StoreDialog, APackTaggedOutsideTheFiveLogsTwiceAndBuysNothing) {
    StoreDialogLayer* dialog = openStore();
    ASSERT_NE(dialog, nullptr);
    // The packs carry the tags 1000 to 1004, so 1005 is the first one past them.
    part(dialog, {kPanel, kFirstPack + 2}).setTag(1005);
    // Forgets the calls made while the dialog was filled, so the check below speaks only of the
    // tap.
    store->calls.clear();
    testing_support::LogCapture log(stage::LogLevel::Error);
    tapNode(buyButton(dialog, 2));
    EXPECT_EQ(log.taggedLines(), (std::vector<std::string>{"VENDRA JNI: caught item not found: ERROR",
                                                           "VENDRA JNI: caught item not found: ERROR"}));
    EXPECT_TRUE(store->calls.empty());
    EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), dialog);
}

TEST_F(StoreDialog, AStoreLackingAPackLeavesThatPacksLayoutTextsAndLogs) {
    store->items.erase("money_6500");
    testing_support::LogCapture log(stage::LogLevel::Error);
    StoreDialogLayer* dialog = openStore();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(log.taggedLines(), (std::vector<std::string>{"VENDRA JNI: caught item not found: money_6500"}));
    EXPECT_EQ(buyButton(dialog, 2).titleForState(stage::ControlState::Normal), "$4.99") << "the layout's";
    EXPECT_EQ(packLabel(dialog, 3, 3).string(), "15000 coins") << "the packs after it are filled";
}

TEST_F(StoreDialog, TheOfferWallMarksTheSaveFileForReadingOnTheWayBack) {
    StoreDialogLayer* dialog = openStore();
    ASSERT_NE(dialog, nullptr);
    G::money = 900;
    // Puts 900 into the save file before the offer wall opens. Memory is set to 0 afterwards, so
    // the 900 found at the end can only have been read back from the file.
    ASSERT_TRUE(game().saveGameToFile());
    tapNode(part(dialog, {kPanel, 8}));
    EXPECT_TRUE(G::afterOfferWall);
    EXPECT_EQ(clicks(), 2);

    G::money = 0; // as if the offer wall's coins were booked into the save file meanwhile
    // Leaving the dialog is what triggers the reading and clears the mark.
    host->pressBack();
    settle();
    EXPECT_FALSE(G::afterOfferWall);
    EXPECT_EQ(G::money, 900);
    EXPECT_EQ(G::touchState, 0);
    EXPECT_EQ(dialogOnStage<StoreDialogLayer>(), nullptr);
    EXPECT_EQ(clicks(), 2) << "the back key does not click";
}

} // namespace
