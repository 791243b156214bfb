#include "EventHandler.h"
#include "GameManager.h"
#include "HostActivity.h"
#include "LogCapture.h"
#include "TestJvm.h"
#include "TestPaths.h"

#include <stage/core/Log.h>
#include <stage/core/MainThreadQueue.h>
#include <stage/io/FileUtils.h>
#include <stage/store/StoreService.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using stage::ItemNotFoundError;
using stage::StoreService;
using testing_support::callStaticString;
using testing_support::callStaticWithText;

// Written with slashes because the name goes to JNI's FindClass.
constexpr const char* kSupport = "org/morvenix/testing/StoreTestSupport";
// Tests also search the balance file and the log for this text, so it must be something that would
// not turn up there by chance.
constexpr const char* kSecret = "a per-user secret for the tests";

// Notes every event it gets as text, with the thread it arrived on.
class RecordingHandler : public stage::StoreEventHandler {
  public:
    std::vector<std::string> events;
    // Grows together with events, but SetUp clears only events; ids noted during setup stay, so
    // the two lists need not line up by index.
    std::vector<std::thread::id> threads;

    void onBillingSupported() override { note("billing supported"); }
    void onOpeningStore() override { note("opening"); }
    void onCurrencyBalanceChanged(const std::string& item, int balance, int added) override {
        // The new total comes first, then the amount added: a first purchase of 3600 gives
        // "currency currency_money 3600 +3600".
        note("currency " + item + " " + std::to_string(balance) + " +" + std::to_string(added));
    }
    void onMarketPurchaseStarted(const std::string& item) override { note("market started " + item); }
    void onMarketPurchased(const std::string& item) override { note("market purchased " + item); }
    void onMarketPurchaseCancelled(const std::string& item) override { note("market cancelled " + item); }
    void onItemPurchased(const std::string& item) override { note("item purchased " + item); }

  private:
    void note(std::string text) {
        events.push_back(std::move(text));
        threads.push_back(std::this_thread::get_id());
    }
};

class Store : public ::testing::Test {
  protected:
    void SetUp() override {
        testing_support::testJvm();
        stage::FileUtils::shared().setWritablePath(scratch.path());
        callStaticWithText(kSupport, "answerPurchases", "pay");
        StoreService::setHostStoreClasses(HostStore::classes());
        StoreService::initialize(kSecret);
        StoreService::setEventHandler(&handler);
        settle();
        handler.events.clear();
        callStaticString(kSupport, "drainLog");
    }
    void TearDown() override { StoreService::setEventHandler(nullptr); }

    // Lets the store's event thread hand on everything, then runs what reached the main queue.
    void settle() {
        // Flush first: draining before it would miss the events that the flush is about to hand
        // over.
        flushStoreEvents();
        stage::MainThreadQueue::drain();
    }
    // Used alone, this leaves the events waiting in the main queue, so a test can look at the
    // state just before the main thread takes them.
    static void flushStoreEvents() {
        JNIEnv* env = testing_support::testEnv();
        jclass bridge = env->FindClass("org/morvenix/store/StoreBridge");
        env->CallStaticVoidMethod(bridge, env->GetStaticMethodID(bridge, "flushEvents", "()V"));
        env->DeleteLocalRef(bridge);
    }
    std::string balanceFile() const { return scratch.path() + "store.balances"; }

    testing_support::ScratchFolder scratch;
    RecordingHandler handler;
};

TEST_F(Store, TheAssetsHoldTheCurrencyAndFivePacks) {
    struct Pack {
        const char* itemId;
        const char* name;
        double price;
        const char* productId;
    };
    const Pack packs[] = {
        {"money_1000", "1000 coins", 0.99, "org.morvenix.lexiview.money_1000"},
        {"money_3600", "3600 coins", 2.99, "org.morvenix.lexiview.money_3600"},
        {"money_6500", "6500 coins", 4.99, "org.morvenix.lexiview.money_6500"},
        {"money_15000", "15000 coins", 9.99, "org.morvenix.lexiview.money_15000"},
        {"money_40000", "40000 coins", 19.99, "org.morvenix.lexiview.money_40000"},
    };
    for (const Pack& pack : packs) {
        EXPECT_EQ(StoreService::itemName(pack.itemId), pack.name);
        EXPECT_FALSE(StoreService::itemDescription(pack.itemId).empty()) << pack.itemId;
        EXPECT_DOUBLE_EQ(StoreService::itemPrice(pack.itemId), pack.price);
        EXPECT_EQ(StoreService::productId(pack.itemId), pack.productId);
    }
    // The scratch folder is new, so there is no saved balance to load.
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 0);
    EXPECT_EQ(StoreService::itemName("currency_money"), "Coins");
}

TEST_F(Store, AnUnknownIdIsTheItemNotFoundError) {
    EXPECT_THROW(StoreService::itemBalance("ERROR"), ItemNotFoundError);
    EXPECT_THROW(StoreService::itemName("ERROR"), ItemNotFoundError);
    EXPECT_THROW(StoreService::itemDescription("ERROR"), ItemNotFoundError);
    EXPECT_THROW(StoreService::itemPrice("ERROR"), ItemNotFoundError);
    EXPECT_THROW(StoreService::productId("ERROR"), ItemNotFoundError);
    EXPECT_THROW(StoreService::buyMarketItem("ERROR"), ItemNotFoundError);
    // EXPECT_THROW checks only the type, so the error is caught here to read the id it carries. A
    // call that threw nothing would pass this block, but the same call is already checked above.
    try {
        StoreService::productId("ERROR");
    } catch (const ItemNotFoundError& error) {
        EXPECT_EQ(error.itemId(), "ERROR");
    }
    // Most JNI calls are forbidden while a Java exception is pending, so none may be left behind
    // once the C++ error is thrown.
    EXPECT_FALSE(testing_support::testEnv()->ExceptionCheck());
}

TEST_F(Store, OpeningReportsBillingAndOpening) {
    StoreService::openStore();
    settle();
    EXPECT_EQ(handler.events, (std::vector<std::string>{"billing supported", "opening"}));
}

TEST_F(Store, APaidPurchaseIsReportedOnTheMainThreadOnlyWhenTheQueueDrains) {
    // Buying goes by product id, while the events name the item:
    // "org.morvenix.lexiview.money_3600" is reported as "money_3600".
    StoreService::buyMarketItem("org.morvenix.lexiview.money_3600");
    flushStoreEvents();
    EXPECT_TRUE(handler.events.empty()) << "events reached the game before the main thread drained them";

    stage::MainThreadQueue::drain();
    // The order is part of the check: the balance event arrives before "item purchased".
    EXPECT_EQ(handler.events,
              (std::vector<std::string>{"market started money_3600", "market purchased money_3600",
                                        "currency currency_money 3600 +3600", "item purchased money_3600"}));
    // The queue was drained on this thread, so every handler call must have run here and not on
    // the store's event thread.
    for (std::thread::id thread : handler.threads)
        EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 3600);
}

TEST_F(Store, ACancelledPurchaseAddsNothing) {
    callStaticWithText(kSupport, "answerPurchases", "cancel");
    StoreService::buyMarketItem("org.morvenix.lexiview.money_1000");
    settle();
    EXPECT_EQ(handler.events,
              (std::vector<std::string>{"market started money_1000", "market cancelled money_1000"}));
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 0);
}

TEST_F(Store, CoinsWhoseWriteFailedAreWrittenWhenTheStoreCloses) {
    // A folder where the temporary file goes makes the write fail, even for a user who may write anywhere.
    std::filesystem::create_directory(balanceFile() + ".tmp");
    StoreService::buyMarketItem("org.morvenix.lexiview.money_1000");
    settle();
    EXPECT_NE(callStaticString(kSupport, "drainLog").find("could not be written"), std::string::npos);
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 1000) << "bought is bought, written or not";

    // With the folder gone, the write can succeed when initialize closes the old store. The new
    // store starts from the file, so 1000 below means the coins reached the disk and did not just
    // stay in memory.
    std::filesystem::remove(balanceFile() + ".tmp");
    StoreService::initialize(kSecret); // the old store closes first
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 1000);
}

TEST_F(Store, BoughtCoinsSurviveARestart) {
    StoreService::buyMarketItem("org.morvenix.lexiview.money_1000");
    StoreService::buyMarketItem("org.morvenix.lexiview.money_6500");
    settle();
    StoreService::initialize(kSecret);
    // 1000 + 6500: the second purchase adds to the saved balance and does not replace it.
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 7500);
    // An empty log rules out both a failed write and a refused file.
    EXPECT_EQ(callStaticString(kSupport, "drainLog"), "");
}

// A file that cannot be opened reads as empty text, so a missing ".refused" file shows up below as
// a content mismatch.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The name the store's log gives to where it put a refused balance file, or "" when it names none.
std::string keptAsIn(const std::string& log) {
    const std::string mark = "the file is kept as ";
    const std::size_t at = log.find(mark);
    if (at == std::string::npos) return {};
    const std::size_t from = at + mark.size();
    return log.substr(from, log.find('\n', from) - from);
}

TEST_F(Store, ABalanceFileThatFailsItsCheckIsRefusedLoggedAndKeptAside) {
    StoreService::buyMarketItem("org.morvenix.lexiview.money_1000");
    settle();
    const std::string good = readFile(balanceFile());
    ASSERT_NE(good.find("currency_money=1000\n"), std::string::npos);
    EXPECT_EQ(good.find(kSecret), std::string::npos) << "the secret must not be stored";

    struct Damage {
        const char* name;
        std::string content;
        const char* secret;
    };
    std::string edited = good;
    edited.replace(edited.find("1000"), 4, "9000");
    const std::vector<Damage> rows = {
        {"balance edited by hand", edited, kSecret},
        {"check line removed", "currency_money=1000\n", kSecret},
        {"garbage", "\x01\x02 not a balance file", kSecret},
        {"written with another secret", good, "another secret"},
    };
    for (const Damage& row : rows) {
        std::ofstream(balanceFile(), std::ios::trunc) << row.content;
        StoreService::initialize(row.secret);
        EXPECT_EQ(StoreService::itemBalance("currency_money"), 0) << row.name;
        const std::string log = callStaticString(kSupport, "drainLog");
        EXPECT_NE(log.find("E/STORE: store.balances failed its check"), std::string::npos)
            << row.name << ": " << log;
        EXPECT_EQ(log.find(kSecret), std::string::npos) << row.name;
        const std::string keptAs = keptAsIn(log);
        ASSERT_FALSE(keptAs.empty()) << row.name << ": " << log;
        EXPECT_EQ(readFile(scratch.path() + keptAs), row.content) << row.name;
        EXPECT_FALSE(std::filesystem::exists(balanceFile())) << row.name;
    }
}

TEST_F(Store, EveryRefusedBalanceFileIsKeptUnderItsOwnName) {
    // Three starts, each over a balance file that fails its check: none may replace an earlier one.
    const std::vector<std::string> refused = {
        "currency_money=9200\ncheck=" + std::string(64, '0') + "\n",
        "currency_money=3600\ncheck=" + std::string(64, '1') + "\n",
        "currency_money=700\n",
    };
    std::vector<std::string> names;
    for (const std::string& content : refused) {
        std::ofstream(balanceFile(), std::ios::trunc) << content;
        StoreService::initialize(kSecret);
        EXPECT_EQ(StoreService::itemBalance("currency_money"), 0);
        names.push_back(keptAsIn(callStaticString(kSupport, "drainLog")));
    }
    for (std::size_t i = 0; i < refused.size(); ++i) {
        SCOPED_TRACE(names[i]);
        ASSERT_TRUE(names[i].starts_with("store.balances.refused"));
        EXPECT_EQ(readFile(scratch.path() + names[i]), refused[i]);
    }
    int keptFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
        keptFiles += entry.path().filename().string().starts_with("store.balances.refused") ? 1 : 0;
    EXPECT_EQ(keptFiles, 3);
}

TEST_F(Store, WithoutASecretCoinsLastForTheRunAndNothingIsWritten) {
    StoreService::initialize("");
    EXPECT_NE(callStaticString(kSupport, "drainLog").find("no store secret is set"), std::string::npos);
    StoreService::buyMarketItem("org.morvenix.lexiview.money_1000");
    settle();
    EXPECT_EQ(StoreService::itemBalance("currency_money"), 1000);
    EXPECT_FALSE(std::filesystem::exists(balanceFile()));
}

} // namespace

namespace {

TEST_F(Store, ABoughtPackReachesTheGamesCoinsOnlyWhenTheMainThreadDrains) {
    EventHandler game;
    StoreService::setEventHandler(&game);
    // This total is static and outlasts a test, so it is reset to keep coins from an earlier one
    // out of the count.
    GameManager::moneyVendra = 0;

    StoreService::buyMarketItem("org.morvenix.lexiview.money_15000");
    flushStoreEvents();
    // The flush has brought the purchase only as far as the main queue, so the game's total has
    // not moved yet.
    EXPECT_EQ(GameManager::moneyVendra, 0);

    stage::MainThreadQueue::drain();
    EXPECT_EQ(GameManager::moneyVendra, 15000);
}

TEST_F(Store, ACancelledPurchaseLogsTheGamesLine) {
    EventHandler game;
    StoreService::setEventHandler(&game);
    callStaticWithText(kSupport, "answerPurchases", "cancel");
    // The capture must exist before settle, because the cancellation reaches the game's handler
    // during that drain.
    testing_support::LogCapture log(stage::LogLevel::Error);
    StoreService::buyMarketItem("org.morvenix.lexiview.money_1000");
    settle();
    EXPECT_EQ(log.taggedLines(),
              (std::vector<std::string>{"VENDRA JNI: Market purchase cancelled by user!"}));
}

} // namespace
