#include "EventHandler.h"
#include "FakeStoreBackend.h"
#include "GameManager.h"
#include "StoreDialogLayer.h"

#include <stage/Log.h>
#include <stage/MainThreadQueue.h>
#include <stage/StoreService.h>

#include <gtest/gtest.h>
#include <thread>

namespace {

using stage::StoreEvent;
using stage::StoreEventKind;
using stage::StoreService;

struct ErrorLine {
    std::string tag;
    std::string message;
    bool operator==(const ErrorLine&) const = default;
};

class StoreEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        store = testing_support::FakeStoreBackend::install();
        StoreService::setEventHandler(&handler);
        stage::MainThreadQueue::drain();
        GameManager::moneyVendra = 0;
        stage::setLogSink(
            [this](stage::LogLevel level, std::string_view tag, std::string_view message) {
                if (level == stage::LogLevel::Error)
                    errors.push_back({std::string(tag), std::string(message)});
            },
            true);
    }
    void TearDown() override {
        stage::setLogSink({});
        StoreService::setEventHandler(nullptr);
        StoreService::setBackend(nullptr);
    }

    testing_support::FakeStoreBackend* store = nullptr;
    EventHandler handler;
    std::vector<ErrorLine> errors;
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
    EXPECT_TRUE(errors.empty());
}

TEST_F(StoreEvents, ACancelledPurchaseOnlyLogs) {
    StoreService::report({StoreEventKind::MarketPurchaseCancelled, "money_1000"});
    stage::MainThreadQueue::drain();
    EXPECT_EQ(errors, (std::vector<ErrorLine>{{"VENDRA JNI", "Market purchase cancelled by user!"}}));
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
        StoreService::report({eventKind, "money_1000", 5, 5, true});
    }
    stage::MainThreadQueue::drain();
    EXPECT_EQ(GameManager::moneyVendra, 0);
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(store->calls.empty());
}

TEST_F(StoreEvents, AStoreWithoutTheCurrencyLogsAndChangesNothing) {
    GameManager::moneyVendra = 250;
    store->items.erase("currency_money");
    StoreDialogLayer::setCurrencyMoney();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].tag, "VENDRA JNI");
    EXPECT_EQ(GameManager::moneyVendra, 250);
}

} // namespace
