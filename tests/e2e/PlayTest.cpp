// Three levels played from the outside, as a phone's host would let a player play them: launch, the
// menu, tiles tapped in host pixels, one wrong answer, pictures bought, back to the menu, and the save
// file that the rules give.

#include "ChildProcess.h"
#include "GameFiles.h"
#include "LibraryHost.h"
#include "Player.h"
#include "TestHttpServer.h"
#include "TestPaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace e2e {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;
using testing_support::TestHttpServer;

TEST(Play, ThreeLevelsWithAWrongAnswerAndBoughtPicturesAreSaved) {
    testing_support::ScratchFolder data;
    expectCleanRun([&] {
        TestHttpServer server;
        server.setRoute("/images_en/images_en.txt", {.body = englishWordList()});
        LibraryHost host({.dataFolder = data.path(), .contentUrl = server.baseUrl()});
        Player player(host);
        ASSERT_TRUE(player.startPlaying());
        EXPECT_EQ(readFile(data.path() + "en_wordsUTF8.txt"), englishWordList());
        EXPECT_EQ(player.topBar(), (std::vector<std::string>{"1", "0", "500"}));
        std::vector<std::string> gains;

        // Level 1: all but the last letter, then a wrong one, which goes home while the rest stay.
        const std::string first = englishWord(1);
        ASSERT_TRUE(player.spell(first.substr(0, first.size() - 1)));
        ASSERT_TRUE(player.tapTile("Y")) << "the pool of " << first << " offers a Y";
        host.runSeconds(1); // the shake
        std::vector<std::string> placed;
        for (char letter : first.substr(0, first.size() - 1))
            placed.emplace_back(1, letter);
        placed.emplace_back();
        EXPECT_EQ(player.slotTexts(), placed);
        ASSERT_TRUE(player.spell(first.substr(first.size() - 1)));
        ASSERT_TRUE(player.finishLevel(gains));
        EXPECT_THAT(gains, UnorderedElementsAre("+550", "+30"));
        EXPECT_EQ(player.topBar(), (std::vector<std::string>{"2", "550", "530"}));

        // Level 2: the first picture is free, the second costs 30.
        EXPECT_THAT(player.stickerPrices(), ElementsAre("0", "0", "0"));
        ASSERT_TRUE(player.tapPicture(1001));
        EXPECT_THAT(player.stickerPrices(), ElementsAre("30", "30"));
        EXPECT_EQ(player.topBar().at(2), "530");
        ASSERT_TRUE(player.tapPicture(1002));
        EXPECT_THAT(player.stickerPrices(), ElementsAre("30"));
        EXPECT_EQ(player.topBar().at(2), "500");
        ASSERT_TRUE(player.spell(englishWord(2)));
        ASSERT_TRUE(player.finishLevel(gains));
        EXPECT_THAT(gains, UnorderedElementsAre("+250", "+15"));

        // Level 3 straight, then the back key to the menu, which saves.
        ASSERT_TRUE(player.spell(englishWord(3)));
        ASSERT_TRUE(player.finishLevel(gains));
        EXPECT_EQ(player.topBar(), (std::vector<std::string>{"4", "1350", "545"}));
        host.back();
        EXPECT_TRUE(host.runUntilShowing("MainMenuLayer"));
        EXPECT_FALSE(host.scene().has("GameLayer"));
        EXPECT_EQ(readFile(data.path() + "game.save"), "1 0 0 4 1350 545 0 0 0 0 0 1 0 0");
    });
}

} // namespace
} // namespace e2e
