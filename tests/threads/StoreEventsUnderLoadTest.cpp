// Store events from threads of the store's own, thousands of them, while frames run on the main
// thread: every currency change reaches the bought coins exactly once, on the main thread, and no
// coin is lost. The ThreadSanitizer build runs this too.

#include "CoinPacks.h"
#include "EventHandler.h"
#include "GameManager.h"

#include <stage/actions/CompositeActions.h>
#include <stage/actions/IntervalActions.h>
#include <stage/scene/Director.h>
#include <stage/scene/Node.h>
#include <stage/scene/Scene.h>
#include <stage/store/StoreService.h>
#include <stage/testing/TestHost.h>

#include <atomic>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using stage::StoreEvent;
using stage::StoreEventKind;
using stage::StoreService;

constexpr int kStoreThreads = 4;
constexpr int kPurchasesPerThread = 5000;
constexpr int kPackCoins = 1000;
/// Purchases a store thread makes before it waits for the next frame, so that they meet many frames.
constexpr int kPurchasesPerFrame = 250;

/// A store whose purchases are paid on the caller's thread; its balance is shared, as the host
/// store's is, under a lock. Only the currency has a balance.
class ThreadedStore : public stage::StoreBackend {
  public:
    /// A paid pack, told the way the host's store tells it: the balance first, then the events.
    void purchaseOnThisThread() {
        int newBalance;
        {
            std::lock_guard lock(mutex_);
            newBalance = balance_ += kPackCoins;
        }
        StoreService::report({StoreEventKind::MarketPurchased, "money_1000"});
        StoreService::report(
            {StoreEventKind::CurrencyBalanceChanged, kCurrencyItemId, newBalance, kPackCoins});
        StoreService::report({StoreEventKind::ItemPurchased, "money_1000"});
    }
    int balance() {
        std::lock_guard lock(mutex_);
        return balance_;
    }
    int reads() const { return reads_; }

    int itemBalance(const std::string& itemId) override {
        if (itemId != kCurrencyItemId) throw stage::ItemNotFoundError(itemId);
        ++reads_;
        return balance();
    }
    void initialize(const std::string&, const std::string&) override {}
    void openStore() override {}
    std::string itemName(const std::string& itemId) override { throw stage::ItemNotFoundError(itemId); }
    std::string itemDescription(const std::string& itemId) override {
        throw stage::ItemNotFoundError(itemId);
    }
    double itemPrice(const std::string& itemId) override { throw stage::ItemNotFoundError(itemId); }
    std::string productId(const std::string& itemId) override { throw stage::ItemNotFoundError(itemId); }
    void buyMarketItem(const std::string& productId) override { throw stage::ItemNotFoundError(productId); }

  private:
    std::mutex mutex_;
    int balance_ = 0;
    int reads_ = 0; // main thread only, where the game asks
};

/// The game's own receiver, counting what reaches it and where.
class CountingHandler : public EventHandler {
  public:
    explicit CountingHandler(std::thread::id mainThread) : mainThread_(mainThread) {}
    void onCurrencyBalanceChanged(const std::string& itemId, int balance, int amountAdded) override {
        ++changes;
        coinsAdded += amountAdded;
        if (std::this_thread::get_id() != mainThread_) ++offMainThread;
        EventHandler::onCurrencyBalanceChanged(itemId, balance, amountAdded);
    }
    int changes = 0;
    long long coinsAdded = 0;
    int offMainThread = 0;

  private:
    std::thread::id mainThread_;
};

/// A screen with work in every frame: tiles flying back and forth and turning.
stage::Scene* busyScene() {
    stage::Scene* scene = stage::Scene::create();
    for (int i = 0; i < 14; ++i) {
        stage::Node* tile = stage::Node::create();
        scene->addChild(tile);
        tile->runAction(stage::RepeatForever::create(stage::Sequence::create(
            {stage::MoveBy::create(0.3f, {40, 20}), stage::MoveBy::create(0.3f, {-40, -20})})));
        tile->runAction(stage::RepeatForever::create(stage::RotateBy::create(0.5f, 90)));
    }
    return scene;
}

TEST(StoreEventsUnderLoad, EveryCurrencyChangeReachesTheBoughtCoinsOnceOnTheMainThread) {
    stage::TestHost host;
    auto owned = std::make_unique<ThreadedStore>();
    ThreadedStore& store = *owned;
    StoreService::setBackend(std::move(owned));
    CountingHandler handler(std::this_thread::get_id());
    StoreService::setEventHandler(&handler);
    GameManager::moneyVendra = 0;
    stage::Director& director = stage::Director::shared();
    director.runWithScene(busyScene());

    std::atomic<int> storesRunning = kStoreThreads;
    std::atomic<int> frames = 0;
    std::vector<std::thread> storeThreads;
    for (int t = 0; t < kStoreThreads; ++t) {
        storeThreads.emplace_back([&] {
            for (int i = 0, frameSeen = -1; i < kPurchasesPerThread; ++i) {
                if (i % kPurchasesPerFrame == 0) {
                    while (frames == frameSeen)
                        std::this_thread::yield();
                    frameSeen = frames;
                }
                store.purchaseOnThisThread();
            }
            --storesRunning;
        });
    }
    int seen = 0;
    while (storesRunning > 0) {
        director.mainLoop(1.0f / 60);
        ++frames;
        // Bought coins only grow, and never past what the store holds.
        ASSERT_GE(GameManager::moneyVendra, seen);
        ASSERT_LE(GameManager::moneyVendra, store.balance());
        seen = GameManager::moneyVendra;
    }
    for (std::thread& thread : storeThreads)
        thread.join();
    director.mainLoop(1.0f / 60); // what the last purchases posted

    constexpr int kPurchases = kStoreThreads * kPurchasesPerThread;
    EXPECT_EQ(handler.changes, kPurchases);
    EXPECT_EQ(store.reads(), kPurchases) << "each change reads the balance once";
    EXPECT_EQ(handler.offMainThread, 0);
    EXPECT_EQ(handler.coinsAdded, static_cast<long long>(kPurchases) * kPackCoins);
    EXPECT_EQ(store.balance(), kPurchases * kPackCoins);
    EXPECT_EQ(GameManager::moneyVendra, kPurchases * kPackCoins);

    StoreService::setEventHandler(nullptr);
    StoreService::setBackend(nullptr);
}

} // namespace
