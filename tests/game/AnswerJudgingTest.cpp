// Judging a full answer on the game screen: the wrong answer's shake, and the right answer's flash,
// "Win" timeline and level-complete screen, back to the next level.

#include "PlayScreenFixture.h"
#include "TopBar.h"

#include <stage/scene/Director.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

using G = GameManager;
using testing_support::letterLabelOf;

/// Level 1 is TEAM (tiles 0..3 spell it, tile 4 is X); level 2 is NOON.
constexpr const char* kWords = "team teamxyzbcdfghj p1 p2 p3 p4\n"
                               "noon noonxyzbcdfghj p1 p2 p3 p4\n";

/// Slots shake two slot widths (68 points) per quarter second: 4.5 points a frame.
constexpr float kOneFrameOfShake = 4.6f;

class AnswerJudging : public testing_support::PlayScreenTest {
  protected:
    // Compares channel by channel, so a failure names the channel that is off. With 40 of
    // tolerance, {255, 0, 0} accepts a red of 215 or more and a green or blue of 40 or less.
    static void expectColour(stage::Node* node, stage::Color3B colour) {
        const stage::Color3B now = node->color();
        // A few frames' worth of the tint either way.
        EXPECT_NEAR(now.r, colour.r, 40);
        EXPECT_NEAR(now.g, colour.g, 40);
        EXPECT_NEAR(now.b, colour.b, 40);
    }
};

TEST_F(AnswerJudging, AWrongAnswerShakesRedForThreeQuartersOfASecondAndSendsTheLastTileHome) {
    play(kWords);
    // T, E and A fill three of the four slots, so the next tap completes the answer and starts the
    // judging.
    placeTiles({0, 1, 2});
    const stage::Vec2 rest = slot(0)->position();
    const float w = slot(0)->contentSize().width;
    // Read before the tap, because the flight to the slot moves the tile.
    const stage::Vec2 home = tile(4)->position();
    tapTile(4);
    ASSERT_TRUE(advanceUntilSound("sounds/wrong.mp3"));
    EXPECT_EQ(slotText(3), "") << "the slot the last tile filled is free again";
    EXPECT_EQ(mirrorText(3), "");
    EXPECT_EQ(G::guessLettersCount, 3);
    EXPECT_TRUE(tile(4)->isVisible());

    // The waits add up to the three quarters of a second: one width right at 0.25 s, one width
    // left at 0.5 s, at rest at 0.75 s. With 34-point slots the middle leg runs from +34 to -34,
    // which is the 68 points behind the tolerance.
    host->advanceSeconds(0.25);
    EXPECT_NEAR(slot(0)->position().x, rest.x + w, kOneFrameOfShake);
    host->advanceSeconds(0.125);
    expectColour(letterLabelOf(slot(0)), {255, 0, 0});
    host->advanceSeconds(0.125);
    EXPECT_NEAR(slot(0)->position().x, rest.x - w, kOneFrameOfShake);
    // Drains what was recorded so far, so the next call reports only what the tap on tile 5
    // caused.
    takeSounds();
    tapTile(5); // taps come back only after the shake
    EXPECT_TRUE(takeSounds().empty());

    host->advanceSeconds(0.25);
    EXPECT_FALSE(G::checking);
    EXPECT_EQ(slot(0)->position(), rest);
    EXPECT_EQ(letterLabelOf(slot(0))->color(), stage::Color3B::White);
    EXPECT_EQ(tile(4)->position(), home);
    EXPECT_EQ(slotText(0) + slotText(1) + slotText(2), "TEA");
    // Tile 3 is the M and goes into the slot the X left, which shows that the three kept letters
    // can still be completed.
    tapTile(3);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/set.mp3"});
}

TEST_F(AnswerJudging, ARightAnswerFlashesRunsWinAndShowsTheLevelCompleteScreenTwoSecondsLater) {
    play(kWords);
    placeTiles({0, 1, 2});
    TopBar* bar = screen->getTopBar();
    ASSERT_NE(bar, nullptr);
    // A placeholder the game would not write itself, so reading "1" later means the label was set
    // again and did not just keep its old text.
    bar->levelLabel()->setString("?");
    const stage::Vec2 rest = slot(0)->position();
    const float w = slot(0)->contentSize().width;
    // The space between two of the row's eight slots. A 300-point row of 34-point slots gives (300
    // - 272) / 7 = 4.
    const float gap = (slot(0)->parent()->contentSize().width - 8 * w) / 7;
    tapTile(3);
    ASSERT_TRUE(advanceUntilSound("sounds/right.mp3"));
    EXPECT_EQ(screen->getAnimationManager()->runningTimeline(), "Win");
    EXPECT_EQ(bar->levelLabel()->string(), "1") << "the top bar is refreshed";
    EXPECT_TRUE(G::checking);

    takeSounds();
    tapTile(5);
    tapSlot(0);
    tapClearButton();
    EXPECT_TRUE(takeSounds().empty()) << "no tap is taken until the next level";
    host->advanceSeconds(0.5);
    expectColour(letterLabelOf(slot(0)), {0, 255, 0});
    // With a gap of 4 and a width of 34 this is 12 - 17, so the first slot ends 5 points left of
    // its rest position.
    EXPECT_NEAR(slot(0)->position().x, rest.x + 3 * gap - w / 2, 0.5);

    // Brackets the two seconds: at 1.9 s after the sound there is no screen yet, at 2.1 s there
    // is.
    host->advanceSeconds(1.4);
    EXPECT_EQ(winScreen(), nullptr);
    host->advanceSeconds(0.2);
    WinLayer* win = winScreen();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/win.mp3"});
    EXPECT_EQ(game().getLevel(), 2) << "the reward is booked as the screen shows";
    EXPECT_EQ(game().getScore(), 550);
    EXPECT_EQ(game().getMoney(), 530);
    std::ifstream save(savePath());
    std::stringstream saved;
    saved << save.rdbuf();
    // The fourth to sixth numbers are the level, score and money checked just above, so the reward
    // is already on disk while the screen still shows.
    EXPECT_EQ(saved.str(), "1 0 0 2 550 530 0 0 0 0 0 1 0 0");

    host->pressBack(); // does nothing here
    // The screen came up at about 2.0 s and the test stands at 2.1 s. Five seconds more make its
    // age about 5.1 s, just short of its end, and the next 0.3 s take it past 5.2 s.
    host->advanceSeconds(5.0);
    EXPECT_EQ(winScreen(), win) << "the screen stays for 5.2 s";
    host->advanceSeconds(0.3);
    EXPECT_EQ(winScreen(), nullptr);
    EXPECT_TRUE(gameScreenRunning());
    EXPECT_EQ(bar->levelLabel()->string(), "2");
    EXPECT_EQ(bar->scoreLabel()->string(), "550");
    EXPECT_EQ(bar->moneyLabel()->string(), "530");
    // The order of the new pool is random, so the tiles are compared with the game state one by
    // one and the collected letters only after sorting.
    std::string pool;
    for (int j = 0; j < 14; ++j) {
        EXPECT_EQ(tileText(j), game().getRandomLetter(j)) << j;
        pool += tileText(j);
    }
    std::sort(pool.begin(), pool.end());
    EXPECT_EQ(pool, "BCDFGHJNNOOXYZ") << "the pool of NOON, shuffled for the new level";
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slotText(i), "") << i;
    EXPECT_FALSE(G::checking);
    takeSounds();
    tapTile(0);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/set.mp3"});
}

} // namespace
