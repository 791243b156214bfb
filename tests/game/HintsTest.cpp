/*
 * Pins down what the two letter hints, uncovering a picture, solving a word and moving to the next
 * level do to coins, tiles, answer slots and the save text. A test sets GameManager's static
 * fields, calls one of its methods, then reads the fields, the slots and the save file back. Those
 * statics outlive a call, so table rows inherit what the row before them left behind, and the
 * loops put back whatever the next row depends on. The word table has to be loaded before a hint
 * is used, which SetUp does for level 1, TEAM; some tests then replace it.
 */
#include "GameStateFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

using G = GameManager;

class Hints : public testing_support::GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        loadWords("en", "team teamxyzbcdfghj p1 p2 p3 p4\nowl owlbcdfghijkm p1 p2 p3 p4\n");
    }
    // Counts tiles marked -1, meaning taken away by the hint; 1 is a tile still in the pool and 0
    // one that sits in a slot.
    static int tilesTakenAway() {
        return static_cast<int>(std::count(G::lettersVisible.begin(), G::lettersVisible.end(), -1));
    }
};

struct PriceCase {
    const char* name;
    int money, moneyVendra, moneySponsorPay;
    bool bought;
    int moneyAfter;
};

TEST_F(Hints, EachHintCosts555OfTheEarnedCoinsWhenTheTotalAffordsIt) {
    const PriceCase rows[] = {
        {"total 554", 554, 0, 0, false, 554},
        {"total 555", 555, 0, 0, true, 0},
        {"bought coins pay, earned coins go negative", 100, 500, 0, true, -455},
        {"offer-wall coins count", 0, 0, 555, true, -555},
        {"a negative total compares as a large unsigned number", -600, 0, 0, true, -1155},
    };
    // Both hints share one price rule, so the same rows run against each of them. The false
    // argument is the paying form of the call.
    const std::function<bool()> hints[] = {[this] { return game().openOneLetter(false); },
                                           [this] { return game().invisRemoveLetters(false); }};
    for (const auto& buy : hints) {
        for (const PriceCase& row : rows) {
            SCOPED_TRACE(row.name);
            // With the old save deleted, a non-empty file after the call can only come from this
            // purchase.
            std::remove(savePath().c_str());
            std::tie(G::money, G::moneyVendra, G::moneySponsorPay) =
                std::tuple(row.money, row.moneyVendra, row.moneySponsorPay);
            // A hint already marked as used is granted again without payment, so a stale flag
            // would let the next row succeed for free.
            G::hintOpenLetterUsed = G::hintRemoveLettersUsed = 0;
            EXPECT_EQ(buy(), row.bought);
            EXPECT_EQ(G::money, row.moneyAfter);
            EXPECT_EQ(G::hintOpenLetterUsed + G::hintRemoveLettersUsed, row.bought ? 1 : 0);
            EXPECT_EQ(readSaveFile().empty(), !row.bought) << "saved only when bought";
        }
    }
    // The price is taken from the earned coins alone, 100 - 555 = -455, while getMoney reports the
    // total, -455 + 500 = 45. The last table row left moneySponsorPay at 0.
    G::money = 100;
    G::moneyVendra = 500;
    G::hintRemoveLettersUsed = 0;
    ASSERT_TRUE(game().invisRemoveLetters(false));
    EXPECT_EQ(game().getMoney(), 45);
}

TEST_F(Hints, HintBoughtTwiceInALevelIsChargedOnce) {
    G::money = 2000;
    ASSERT_TRUE(game().openOneLetter(false));
    ASSERT_TRUE(game().invisRemoveLetters(false));
    const auto visible = G::lettersVisible;
    G::lettersVisible[13] = 0; // a change the second purchase must not undo
    EXPECT_TRUE(game().openOneLetter(false));
    EXPECT_TRUE(game().invisRemoveLetters(false));
    EXPECT_EQ(G::money, 2000 - 2 * 555);
    EXPECT_EQ(G::lettersVisible[13], 0);
    // Guards the check above: had tile 13 already been 0 before the write, an unchanged value
    // would prove nothing.
    EXPECT_NE(visible, G::lettersVisible);
}

// The hint searches tiles from 0 upwards for one showing the word's first letter. In the French
// row the pool is é, t, é, x and the tiles start with pool indexes 1, 2, 0, so tile 0 shows t and
// tile 1 is the first with é. When no tile matches, tile 0 is used and the slot shows that tile's
// own letter, X, not the word's T.
TEST_F(Hints, OpenedFirstLetterFillsSlotZeroFromTheLowestMatchingTile) {
    const struct {
        const char* name;
        const char* language;
        const char* line;
        std::vector<int> shuffleStart; // tile j shows pool letter shuffleStart[j]
        int tile;
        const char* letter;
    } rows[] = {
        {"one-byte letter", "en", "team teamxyzbcdfghj p1 p2 p3 p4\n", {4, 5, 0}, 2, "T"},
        {"cyrillic, twice in the pool", "ru", "кот кбв p1 p2 p3 p4\n", {1, 2, 3, 0}, 2, "К"},
        {"latin led by 0xC3, twice in the pool", "fr", "été étéx p1 p2 p3 p4\n", {1, 2, 0}, 1, "É"},
        {"no tile shows it", "en", "team xxxxxxxxxxxxxx p1 p2 p3 p4\n", {}, 0, "X"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        loadWords(row.language, row.line);
        G::level = 1;
        for (int j = 0; j < 14; ++j)
            G::letterNodeShuffle[j] = j;
        std::copy(row.shuffleStart.begin(), row.shuffleStart.end(), G::letterNodeShuffle.begin());
        G::letterNodeShuffle[13] = -5; // the letter board's stand-in; the hint writes letterNodeFixed back
        G::letterNodeFixed = 13;
        // A leftover letter and a tile marked as placed imitate a half-typed answer. The hint has
        // to wipe both, returning tile 7 to the pool.
        game().slotLetters[3] = "Q";
        G::lettersVisible[7] = 0;
        ASSERT_TRUE(game().openOneLetter(true));
        EXPECT_EQ(G::letterNodeShuffle[13], 13);
        EXPECT_EQ(game().slotTags[0], row.tile);
        EXPECT_EQ(game().slotLetters[0], row.letter);
        EXPECT_EQ(game().slotLetters[3], "") << "the rest of the answer is reset";
        EXPECT_EQ(game().checkLetter(7), 1);
        EXPECT_EQ(game().checkLetter(row.tile), 0);
        EXPECT_EQ(G::openedLetters[0], 1);
        // The opened letter counts as one filled slot.
        EXPECT_EQ(game().getGuessLettersCount(), 1);
        EXPECT_EQ(G::hintOpenLetterUsed, 1);
    }
}

// The number to take is half of 14 minus the word's length, rounded down: CAT gives (14 - 3) / 2 =
// 5. It is limited by the tiles whose letter is absent from the word, so the last row loses all
// three of b, d and k rather than half of them.
TEST_F(Hints, RemoveHintTakesAwayHalfOfTheLettersNotInTheWord) {
    const struct {
        const char* line;
        int taken;
    } rows[] = {
        {"cat catbdefghijklm p1 p2 p3 p4\n", 5},
        {"planet planetbcdfghij p1 p2 p3 p4\n", 4},
        {"elephant elephantbcdfgi p1 p2 p3 p4\n", 3},
        {"cat catcatcatcatca p1 p2 p3 p4\n", 0}, // every filler occurs in the word
        {"cat catcatcatcabdk p1 p2 p3 p4\n", 3}, // fewer absent letters than half
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line);
        loadWords("en", row.line);
        // Tiles removed in the previous row would otherwise be counted again.
        G::lettersVisible.fill(1);
        ASSERT_TRUE(game().invisRemoveLetters(true));
        EXPECT_EQ(tilesTakenAway(), row.taken);
        const std::string word = game().getCurrentWord().word.str();
        for (int j = 0; j < 14; ++j)
            if (game().checkLetter(j) == -1) {
                EXPECT_EQ(word.find(game().getRandomLetter(j)), std::string::npos);
            }
    }
}

TEST_F(Hints, ReenteringALevelReappliesBothBoughtHints) {
    G::money = 2000;
    // Changes the stored order before buying, so the comparison below also covers an order other
    // than the initial one.
    std::reverse(G::letterRemoves.begin(), G::letterRemoves.end());
    ASSERT_TRUE(game().invisRemoveLetters(false));
    ASSERT_TRUE(game().openOneLetter(false));
    const auto visible = G::lettersVisible;
    const auto tags = game().slotTags;
    // Leaving and coming back: the answer is not saved.
    game().setGuessLettersCount(0);
    game().setWordEmpty();
    G::lettersVisible.fill(1);
    G::openedLetters.fill(-1);
    // Works from the used flags, which the wiping above left set, and charges nothing: the balance
    // stays at 2000 - 1110 = 890.
    game().reuseHints();
    EXPECT_EQ(G::lettersVisible, visible);
    EXPECT_EQ(game().slotTags, tags);
    EXPECT_EQ(game().slotLetters[0], "T");
    EXPECT_EQ(G::money, 2000 - 2 * 555);
}

// The steps build on each other within one level: a picture opened in one step stays open for the
// next, and only coins are set anew. Refused taps, on an open picture or a tag outside 1000 to
// 1003, neither cost coins nor use up the free opening.
TEST_F(Hints, FirstCoveredPictureIsFreeEachFurtherOneCosts30) {
    const struct {
        int tag;
        int money;
        bool opened;
        int moneyAfter;
    } steps[] = {
        {1000, 0, false, 0},     // open from the start
        {1003, 0, true, 0},      // first of the level: free
        {1003, 100, false, 100}, // already open
        {1001, 29, false, 29},      {1001, 30, true, 0},
        {1002, -5000, true, -5030}, // a negative total compares unsigned
        {999, 100, false, 100},     {1004, 100, false, 100},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.tag);
        G::money = step.money;
        EXPECT_EQ(game().openImage(step.tag), step.opened);
        EXPECT_EQ(G::money, step.moneyAfter);
    }
    // Counts the pictures the player uncovered, so the one open from the start is left out.
    EXPECT_EQ(game().getOpenedImagesCount(), 3);
    EXPECT_EQ(G::imageOpened, (std::array<unsigned char, 4>{1, 1, 1, 1}));
    EXPECT_EQ(game().checkImage(1003), 1);
    EXPECT_EQ(game().checkImage(-1), 0);
    EXPECT_EQ(readSaveFile(), "1 0 0 1 0 -5030 0 0 3 1 1 1 1 0");
}

// The score is 550 less 150 for each picture, so two pictures give 550 - 300 = 250. The coins drop
// only once, from 30 to 15, however many pictures were opened.
TEST_F(Hints, SolvedWordEarnsLessForEveryPictureBought) {
    const struct {
        int pictures, score, money;
    } rows[] = {{0, 550, 30}, {1, 400, 15}, {2, 250, 15}, {3, 100, 15}};
    for (const auto& row : rows) {
        G::score = 1000;
        G::money = 10;
        G::openImageCount = row.pictures;
        // Solving empties the slot, so each row fills it again to give the clearing checks
        // something to clear.
        game().slotLetters[0] = "T";
        G::openedLetters[0] = 1;
        game().lexiView();
        EXPECT_EQ(G::score, 1000 + row.score) << row.pictures;
        EXPECT_EQ(G::money, 10 + row.money) << row.pictures;
        EXPECT_EQ(game().slotLetters[0], "");
        EXPECT_EQ(G::openedLetters[0], -1);
    }
}

TEST_F(Hints, NextLevelResetsTheLevelAndSaves) {
    std::tie(G::hintOpenLetterUsed, G::hintRemoveLettersUsed, G::openImageCount) = std::tuple(1, 1, 2);
    G::imageOpened = {1, 0, 1, 1};
    G::lettersVisible[3] = -1;
    game().slotTags[1] = 3;
    game().slotLetters[1] = "M";
    G::guessLettersCount = 4;
    G::mopubShow = false;
    game().nextLevel();
    EXPECT_EQ(G::level, 2);
    EXPECT_TRUE(G::mopubShow);
    EXPECT_EQ(G::hintOpenLetterUsed + G::hintRemoveLettersUsed + G::openImageCount, 0);
    // One picture starts uncovered, and its flag is the third entry. The save text below carries
    // the same 0 0 1 0 just before its final 0.
    EXPECT_EQ(G::imageOpened, (std::array<unsigned char, 4>{0, 0, 1, 0}));
    EXPECT_EQ(G::lettersVisible, (std::array<int, 14>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(game().slotTags[1], -1);
    EXPECT_EQ(game().slotLetters[1], "");
    EXPECT_EQ(G::guessLettersCount, 0);
    // letterNodeFixed keeps a copy of the last shuffle entry, from which the open-letter hint
    // restores that entry, so the two must agree after every new shuffle.
    EXPECT_EQ(G::letterNodeFixed, G::letterNodeShuffle[13]);
    EXPECT_EQ(readSaveFile(), "1 0 0 2 0 500 0 0 0 0 0 1 0 0");
}

// Moving on from level 2 of 2 wraps to level 1. Score and earned coins restart at 0 and 500, even
// from -40, while the 300 and 20 in the other two purses survive and reach the save.
TEST_F(Hints, SolvingTheLastWordStartsOverKeepingBoughtCoins) {
    G::level = 2; // the table holds two words
    std::tie(G::score, G::money, G::moneyVendra, G::moneySponsorPay) = std::tuple(9000, -40, 300, 20);
    std::tie(G::hintOpenLetterUsed, G::hintRemoveLettersUsed, G::openImageCount) = std::tuple(1, 1, 3);
    G::imageOpened = {1, 1, 1, 1};
    game().nextLevel();
    EXPECT_EQ(G::level, 1);
    EXPECT_EQ(G::score, 0);
    EXPECT_EQ(G::money, 500);
    EXPECT_EQ(readSaveFile(), "1 0 0 1 0 500 300 20 0 0 0 1 0 0");
}

} // namespace
