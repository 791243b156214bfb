// Five levels from launch to shutdown. Under a leak checker (scripts/leak-check.sh, and the
// AddressSanitizer build) the game's process must end with nothing of ours left unreachable. Only the
// builds that check for leaks compile it.

#include "ChildProcess.h"
#include "GameFiles.h"
#include "LibraryHost.h"
#include "Player.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

namespace e2e {
namespace {

TEST(LeakCheck, FiveLevelsFromLaunchToShutdown) {
    testing_support::ScratchFolder data;
    expectCleanRun([&] {
        testing_support::TestHttpServer server;
        server.setRoute("/images_en/images_en.txt", {.body = englishWordList()});
        LibraryHost host({.dataFolder = data.path(), .contentUrl = server.baseUrl()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        for (int level = 1; level <= 5; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            ASSERT_TRUE(player.spell(englishWord(level)));
            std::vector<std::string> gains;
            ASSERT_TRUE(player.finishLevel(gains));
        }
        host.back();
        EXPECT_TRUE(host.runUntilShowing("MainMenuLayer"));
        EXPECT_EQ(readSaveFile(data.path()),
                  (std::vector<int>{1, 0, 0, 6, 5 * 550, 500 + 5 * 30, 0, 0, 0, 0, 0, 1, 0, 0}));
    });
}

} // namespace
} // namespace e2e
