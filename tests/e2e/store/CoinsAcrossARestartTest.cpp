// Bought coins across a restart of the desktop host: the library driven through its entry points,
// the host's own store in a Java VM of the run's process, each start a process of its own. The store's
// checked balance is the one source of the bought coins, whatever the save file holds.

#include "ChildProcess.h"
#include "DesktopJvm.h"
#include "GameFiles.h"
#include "LibraryHost.h"
#include "Player.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace e2e {
namespace {

using testing_support::TestHttpServer;
using Bar = std::vector<std::string>;

constexpr const char* kSecret = "the restart test's secret";

/// One start of the desktop host over the player's folder, played to the settled game screen; `play`
/// goes on from there. Runs in a process of its own, with its own Java VM.
void startAndPlay(const std::string& dataFolder,
                  const std::function<void(LibraryHost&, Player&, const DesktopJvm&)>& play) {
    expectCleanRun([&] {
        DesktopJvm jvm(dataFolder);
        TestHttpServer server;
        server.setRoute("/images_en/images_en.txt", {.body = englishWordList()});
        LibraryHost host({.dataFolder = dataFolder,
                          .contentUrl = server.baseUrl(),
                          .storeSecret = kSecret,
                          .javaVm = jvm.vm()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        play(host, player, jvm);
    }); // the host shuts the game down as its window's close button does
}

struct Start {
    const char* name;
    const char* save; ///< "game.save" as the player's folder holds it at this start; null: as left
};

TEST(CoinsAcrossARestart, TheStoresBalanceIsTheBoughtCoinsWhateverTheSaveHolds) {
    testing_support::ScratchFolder data;
    const std::string balances = data.path() + "store.balances";

    // The first run: the 1000-coin pack bought from the game screen, then the window closed.
    startAndPlay(data.path(), [&](LibraryHost& host, Player& player, const DesktopJvm& jvm) {
        EXPECT_EQ(player.topBar(), (Bar{"1", "0", "500"}));
        ASSERT_TRUE(player.openCoinStore());
        ASSERT_TRUE(player.tapBuy(0));
        jvm.flushStoreEvents();
        host.frame(); // the purchase's events reach the game
        EXPECT_THAT(readFile(balances), ::testing::StartsWith("currency_money=1000\n"))
            << "the purchase is on disk before its coins show";
        ASSERT_TRUE(player.closeCoinStore());
        EXPECT_EQ(player.topBar(), (Bar{"1", "0", "1500"}));
    });
    const std::string balanceAfterPurchase = readFile(balances);

    const Start starts[] = {
        {"the save as the closed window left it", nullptr},
        {"a save from before the purchase", "1 0 0 1 0 500 0 0 0 0 0 1 0 0"},
        {"a save whose bought coins were edited to 99999", "1 0 0 1 0 500 99999 0 0 0 0 1 0 0"},
    };
    for (const Start& start : starts) {
        SCOPED_TRACE(start.name);
        if (start.save) writeFile(data.path() + "game.save", start.save);
        startAndPlay(data.path(), [](LibraryHost&, Player& player, const DesktopJvm&) {
            EXPECT_EQ(player.topBar(), (Bar{"1", "0", "1500"}));
        });
        EXPECT_EQ(readFile(balances), balanceAfterPurchase) << "the store's balance is the one it wrote";
        EXPECT_FALSE(std::filesystem::exists(balances + ".refused"));
    }
}

} // namespace
} // namespace e2e
