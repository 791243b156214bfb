// The analytics events of hints and solved levels, as the host receives them.

#include "GameStateFixture.h"
#include "TestJvm.h"

#include <gtest/gtest.h>

namespace {

using G = GameManager;
using testing_support::drainHostCalls;

class GameEvents : public testing_support::GameStateTest {
  protected:
    void SetUp() override {
        testing_support::testJvm();
        GameStateTest::SetUp();
        // Two words only, which makes level 2 the last one and lets a test reach the wrap to level
        // 1.
        loadWords("en", "team teamxyzbcdfghj p1 p2 p3 p4\nowl owlbcdfghijkm p1 p2 p3 p4\n");
        drainHostCalls();
    }
};

// Buying reports each hint in the order of the calls. Applying them again reports the same two
// events, but with the letter removal first.
TEST_F(GameEvents, EveryHintApplicationIsReportedBoughtOrReapplied) {
    G::level = 2;
    G::money = 2000;
    ASSERT_TRUE(game().openOneLetter(false));
    ASSERT_TRUE(game().invisRemoveLetters(false));
    EXPECT_EQ(drainHostCalls(), "flurryLogEventWithParameters(\"GuessLetterHintUsed\", \"level 2\")\n"
                                "flurryLogEventWithParameters(\"RemoveLettersHintUsed\", \"level 2\")");
    game().reuseHints();
    EXPECT_EQ(drainHostCalls(), "flurryLogEventWithParameters(\"RemoveLettersHintUsed\", \"level 2\")\n"
                                "flurryLogEventWithParameters(\"GuessLetterHintUsed\", \"level 2\")");
    G::money = 0;
    // Clears the mark left by the purchase above, so that the empty purse is what refuses the
    // hint.
    G::hintOpenLetterUsed = 0;
    EXPECT_FALSE(game().openOneLetter(false)) << "not enough coins";
    EXPECT_EQ(drainHostCalls(), "");
}

// The event carries the level just solved and the totals after the reward. From 0 points and 500
// coins, no pictures give 550 and 500 + 30 = 530; three pictures give 550 - 3 * 150 = 100 and 500
// + 15 = 515.
TEST_F(GameEvents, SolvedLevelIsReportedWithItsRewardBeforeTheLevelMoves) {
    const struct {
        int level;
        int pictures;
        const char* reported;
    } rows[] = {
        {1, 0, "level 1 hints 4 images 0 score 550 money 530"},
        {2, 3, "level 2 hints 4 images 3 score 100 money 515"}, // the last word: the game starts over
    };
    for (const auto& row : rows) {
        // All of this is static state that the previous row has changed, so each row sets it anew.
        G::level = row.level;
        G::score = 0;
        G::money = 500;
        G::openImageCount = row.pictures;
        G::guessLettersCount = 4;
        game().lexiView();
        game().nextLevel();
        EXPECT_EQ(drainHostCalls(),
                  std::string("flurryLogEventWithParameters(\"LevelCompleted\", \"") + row.reported + "\")");
    }
    // Level 2 was reported as 2, and only then did the game go back to 1.
    EXPECT_EQ(G::level, 1);
}

} // namespace
