#include "EventHandler.h"
#include "FakeStoreBackend.h"
#include "GameManager.h"
#include "LogCapture.h"
#include "StoreDialogLayer.h"

#include <stage/core/Log.h>
#include <stage/core/MainThreadQueue.h>
#include <stage/store/StoreService.h>

#include <gtest/gtest.h>
#include <thread>

namespace {

using stage::StoreEvent;
using stage::StoreEventKind;
using stage::StoreService;

class StoreEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        store = testing_support::FakeStoreBackend::install();
        StoreService::setEventHandler(&handler);
        stage::MainThreadQueue::drain();
        GameManager::moneyVendra = 0;
    }
    void TearDown() override {
        // The handler is a member of the fixture and dies with it, so the service must let go of
        // the pointer first.
        StoreService::setEventHandler(nullptr);
        StoreService::setBackend(nullptr);
    }

    testing_support::FakeStoreBackend* store = nullptr;
    EventHandler handler;
    testing_support::LogCapture log{stage::LogLevel::Error};
};

TEST_F(StoreEvents, ACurrencyChangeFromTheStoreThreadReachesTheCoinsOnlyOnTheMainThread) {
    store->balance = 3600;
    // The event's own numbers are stale on purpose: the balance is read again from the store.
    std::thread storeThread([] {
        StoreService::report({StoreEventKind::CurrencyBalanceChanged, "currency_money", 1, 1});
    });
    storeThread.join();
    EXPECT_EQ(GameManager::moneyVendra, 0);

    stage::MainThreadQueue::drain();
    EXPECT_EQ(GameManager::moneyVendra, 3600);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(StoreEvents, ACancelledPurchaseOnlyLogs) {
    StoreService::report({StoreEventKind::MarketPurchaseCancelled, "money_1000"});
    stage::MainThreadQueue::drain();
    EXPECT_EQ(log.taggedLines(),
              (std::vector<std::string>{"VENDRA JNI: Market purchase cancelled by user!"}));
    EXPECT_EQ(GameManager::moneyVendra, 0);
}

TEST_F(StoreEvents, TheOtherSixteenKindsDoNothing) {
    store->balance = 900;
    for (int kind = 0; kind < stage::kStoreEventKindCount; ++kind) {
        const auto eventKind = static_cast<StoreEventKind>(kind);
        if (eventKind == StoreEventKind::CurrencyBalanceChanged ||
            eventKind == StoreEventKind::MarketPurchaseCancelled) {
            continue;
        }
        // The event carries an item, amounts and a set flag, so a kind that did use them would
        // show up in the checks below.
        StoreService::report({eventKind, "money_1000", 5, 5, true});
    }
    stage::MainThreadQueue::drain();
    EXPECT_EQ(GameManager::moneyVendra, 0);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(StoreEvents, AStoreWithoutTheCurrencyLogsAndChangesNothing) {
    // A value other than zero shows that a failed reading keeps the old coins and does not reset
    // them.
    GameManager::moneyVendra = 250;
    store->items.erase("currency_money");
    StoreDialogLayer::setCurrencyMoney();
    ASSERT_EQ(log.taggedLines().size(), 1u);
    EXPECT_TRUE(log.taggedLines()[0].starts_with("VENDRA JNI: ")) << log.taggedLines()[0];
    EXPECT_EQ(GameManager::moneyVendra, 250);
}

} // namespace
