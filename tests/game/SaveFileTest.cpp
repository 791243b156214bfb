#include "SaveFile.h"
#include "FakeStoreBackend.h"
#include "GameStateFixture.h"
#include "PoolShuffle.h"
#include "SavedFields.h"

#include "stage/sound/SoundEngine.h"

#include <array>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sys/resource.h>

namespace {

using G = GameManager;

class SaveFile : public testing_support::GameStateTest {};

using testing_support::savedFields;

// Sorts its own copy, so the caller's order is untouched. A repeated number shows up as a gap: 0,
// 0, 2 fails at index 1.
bool isPermutation(std::array<int, kPoolSize> order) {
    std::sort(order.begin(), order.end());
    for (int i = 0; i < static_cast<int>(kPoolSize); ++i)
        if (order[i] != i) return false;
    return true;
}

TEST_F(SaveFile, FirstStartWithoutSaveFileGivesTheDefaultsAndSavesThemExactly) {
    // Values unlike the defaults, so the checks fail if the new game leaves one of them alone.
    G::level = 9;
    G::money = 7;
    G::moneyVendra = 3;
    G::moneySponsorPay = 4;
    game().newGame();
    EXPECT_EQ(game().getLevel(), 1);
    EXPECT_EQ(game().getScore(), 0);
    EXPECT_EQ(game().getMoney(), 500);
    EXPECT_EQ(G::moneyVendra, 0);
    EXPECT_EQ(G::moneySponsorPay, 0);
    EXPECT_EQ(game().checkImage(1000), 1);
    EXPECT_TRUE(G::restore);
    EXPECT_TRUE(isPermutation(G::letterNodeShuffle));
    EXPECT_TRUE(isPermutation(G::letterRemoves));
    EXPECT_EQ(G::letterNodeFixed, G::letterNodeShuffle[13]);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(game().slotTags[i], -1);

    ASSERT_TRUE(game().saveGameToFile());
    // The single 1 among the picture flags is the third picture, which is open from the start.
    EXPECT_EQ(readSaveFile(), "1 0 0 1 0 500 0 0 0 0 0 1 0 0");
}

struct LoadCase {
    const char* name;
    const char* file;
    std::array<int, kSaveFieldCount> expected; // in file order
    float volume;
};

// Reading stops at the first number that can't be read, and the fields from there on keep their
// values, except the picture flags. Those fall back to 0 0 1 0 even though all four were open in
// memory.
TEST_F(SaveFile, LoadTakesWhatCanBeReadAndKeepsTheRest) {
    // In memory before each load: sound on, level 3, score 77, coins 88 + 5 + 6, two pictures, all open.
    const char* before = "1 0 0 3 77 88 5 6 2 1 1 1 1 1";
    // In the full file a rating of 5 counts as 0, since just 1 means rated, and the closed third
    // picture comes back open. In the damaged row the nines after "x" are not used, so the level
    // stays 3. The number too large for an int stops the reading likewise, and the 5 behind it
    // does not become the score.
    const LoadCase rows[] = {
        {"full file",
         "0 1 0 7 120 35 900 0 1 0 1 0 1 5",
         {0, 1, 0, 7, 120, 35, 900, 0, 1, 0, 1, 1, 1, 0},
         0.0f},
        {"stops after the level", "1 0 0 4", {1, 0, 0, 4, 77, 88, 5, 6, 2, 0, 0, 1, 0, 1}, 1.0f},
        {"damaged third field", "1 1 x 9 9 9", {1, 1, 0, 3, 77, 88, 5, 6, 2, 0, 0, 1, 0, 1}, 1.0f},
        {"rated exactly one",
         "1 0 0 2 0 500 0 0 0 1 0 0 0 1",
         {1, 0, 0, 2, 0, 500, 0, 0, 0, 1, 0, 1, 0, 1},
         1.0f},
        {"picture flags any non-zero",
         "1 0 0 2 0 500 0 0 3 -4 0 0 9 1",
         {1, 0, 0, 2, 0, 500, 0, 0, 3, 1, 0, 1, 1, 1},
         1.0f},
        {"number beyond int", "1 0 0 99999999999 5", {1, 0, 0, 3, 77, 88, 5, 6, 2, 0, 0, 1, 0, 1}, 1.0f},
        {"line ends and tabs", "1\n0\t0\r\n12 1 2 3 4 0", {1, 0, 0, 12, 1, 2, 3, 4, 0, 0, 0, 1, 0, 1}, 1.0f},
        {"empty file", "", {1, 0, 0, 3, 77, 88, 5, 6, 2, 0, 0, 1, 0, 1}, 1.0f},
    };
    for (const LoadCase& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row starts from the same loaded state, so nothing carries over from the row
        // before.
        writeSaveFile(before);
        ASSERT_TRUE(game().loadGameFromFile());
        G::imageOpened = {1, 1, 1, 1};
        // Full volume beforehand, so the 0 expected for the first row must come from loading a
        // file with the sound off.
        stage::SoundEngine::shared().setEffectsVolume(1.0f);
        writeSaveFile(row.file);
        // True even for the empty file: a file that exists counts as loaded, however little of it
        // can be read.
        EXPECT_TRUE(game().loadGameFromFile());
        EXPECT_EQ(savedFields(), row.expected);
        EXPECT_EQ(stage::SoundEngine::shared().effectsVolume(), row.volume);
    }
}

TEST_F(SaveFile, TheExampleFileGivesItsTotalCoins) {
    writeSaveFile("0 1 0 7 120 35 900 0 1 0 1 0 1 5");
    ASSERT_TRUE(game().loadGameFromFile());
    // The total adds the three kinds of coins: 35 + 900 + 0.
    EXPECT_EQ(game().getMoney(), 935);
}

TEST_F(SaveFile, MissingFileLoadsNothing) {
    G::level = 6;
    EXPECT_FALSE(game().loadGameFromFile());
    EXPECT_EQ(G::level, 6);
    EXPECT_EQ(G::imageOpened, (std::array<unsigned char, 4>{0, 0, 1, 0}));
}

// setMoney writes the bought coins alone and does not add to them. The 700 becomes 100 and stays
// 100 at the second call, so the total is 500 + 100 = 600.
TEST_F(SaveFile, StoreBalanceReplacesTheBoughtCoins) {
    writeSaveFile("1 0 0 1 0 500 700 0 0 0 0 1 0 0");
    ASSERT_TRUE(game().loadGameFromFile());
    game().setMoney(100);
    game().setMoney(100);
    EXPECT_EQ(G::moneyVendra, 100);
    EXPECT_EQ(game().getMoney(), 600);
}

TEST_F(SaveFile, SecondNewGameInTheProcessChangesNothing) {
    // Keeps level 4 inside the word table; a level beyond it would make the second new game start
    // over.
    G::wordsLoaded = 10;
    game().newGame();
    G::level = 4;
    G::money = 42;
    const auto shuffle = G::letterNodeShuffle;
    // A file with other progress, to show that the second call does not read it.
    writeSaveFile("1 0 0 8 0 999 0 0 0 0 0 1 0 0");
    game().newGame();
    EXPECT_EQ(G::level, 4);
    EXPECT_EQ(G::money, 42);
    EXPECT_EQ(G::letterNodeShuffle, shuffle);
}

// Coins the player paid for or earned outside the game survive the reset, while the negative
// balance of -300 is replaced by the starting 500.
TEST_F(SaveFile, ForcedNewGameKeepsBoughtAndOfferWallCoins) {
    G::level = 12;
    G::score = 3000;
    G::money = -300;
    G::moneyVendra = 1000;
    G::moneySponsorPay = 70;
    G::openImageCount = 2;
    G::openedLetters[0] = 1;
    game().newGameForced();
    EXPECT_EQ(G::level, 1);
    EXPECT_EQ(G::score, 0);
    EXPECT_EQ(G::money, 500);
    EXPECT_EQ(G::moneyVendra, 1000);
    EXPECT_EQ(G::moneySponsorPay, 70);
    EXPECT_EQ(G::openImageCount, 0);
    EXPECT_EQ(G::openedLetters[0], -1);
    EXPECT_TRUE(G::restore);
}

TEST_F(SaveFile, ShufflesWithinOneSecondSwapAlike) {
    // Both arrays have to start alike, because the shuffle swaps what they already hold. The seed
    // is the time in whole seconds, so two shuffles in the same second make the same swaps.
    G::letterNodeShuffle = G::letterRemoves = {13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0};
    const std::time_t before = std::time(nullptr);
    game().newGameForced();
    if (std::time(nullptr) != before) GTEST_SKIP() << "the clock turned a second between the two seeds";
    EXPECT_EQ(G::letterNodeShuffle, G::letterRemoves);
    EXPECT_TRUE(isPermutation(G::letterNodeShuffle));
}

// The POSIX 48-bit generator, written out from its definition, to check which draws the shuffle makes.
struct Posix48 {
    std::uint64_t x;
    explicit Posix48(long seed)
        : x((static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) << 16) | 0x330E) {}
    // Returns the upper 31 of the 48 bits, so the draw is never negative and its remainder is a
    // valid index.
    long next() {
        x = (0x5DEECE66Dull * x + 0xB) & ((1ull << 48) - 1);
        return static_cast<long>(x >> 17);
    }
};

// Element i changes places with one from 0 to i, itself included, so 13 draws serve 14 elements.
// For seed 0 the first draw is 366850414; it is even, so elements 1 and 0 swap.
TEST_F(SaveFile, ShuffleSwapsEachElementWithADrawBelowIt) {
    for (const long seed : {0L, 1L, 1700000000L}) {
        std::array<int, kPoolSize> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        Posix48 draws(seed);
        for (std::size_t i = 1; i < kPoolSize; ++i)
            std::swap(expected[i], expected[draws.next() % (i + 1)]);
        std::array<int, kPoolSize> shuffled = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
        // Seeded right before the shuffle, since a draw in between would shift all that follow.
        srand48(seed);
        shufflePermutation(shuffled);
        EXPECT_EQ(shuffled, expected) << "seed " << seed;
    }
}

// The limit is set in the child process that EXPECT_EXIT starts, so the parent keeps its own limit
// and its level 7. With SIGXFSZ ignored, a write past 8 bytes returns an error and does not kill
// the child. "1 0 0 8 " already fills those 8 bytes, so the save must fail, and the child turns
// that failure into exit code 0.
TEST_F(SaveFile, SaveThatFailsBeforeTheRenameLeavesTheOldFileWhole) {
    G::level = 7;
    ASSERT_TRUE(game().saveGameToFile());
    const std::string old = readSaveFile();
    // A full disk: the process may write no more than a few bytes into any file.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_IGN);
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 8;
            setrlimit(RLIMIT_FSIZE, &limit);
            GameManager::level = 8;
            GameManager::score = 123456;
            std::_Exit(game().saveGameToFile() ? 1 : 0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(readSaveFile(), old);
    int entries = 0;
    for ([[maybe_unused]] auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(savePath()).parent_path()))
        ++entries;
    EXPECT_EQ(entries, 1) << "no temporary file stays behind";
}

struct BeyondCase {
    const char* name;
    bool alreadyPlaying; // the board's call during play, with `restore` set
};

// Level 9 with 3 words in the table is reached in two ways: the new game loads it from the file,
// or it is already in memory with restore set. Both end at level 1 with 500 coins, while the sound
// setting, the rating and the 800 and 60 other coins stay.
TEST_F(SaveFile, LevelBeyondTheWordTableStartsOverAtLevelOne) {
    const BeyondCase rows[] = {{"saved level at the first start of play", false},
                               {"level in memory while playing", true}};
    for (const BeyondCase& row : rows) {
        SCOPED_TRACE(row.name);
        G::wordsLoaded = 3;
        G::restore = row.alreadyPlaying;
        writeSaveFile("1 1 1 9 4000 -20 800 60 2 1 1 1 0 1");
        // During play the board holds state too, so slots, hidden tiles and opened letters are
        // disturbed here to show that they are cleared.
        if (row.alreadyPlaying) {
            ASSERT_TRUE(game().loadGameFromFile());
            game().slotTags[0] = 5;
            game().slotLetters[0] = "Q";
            G::lettersVisible[5] = 0;
            G::lettersVisible[6] = -1;
            G::guessLettersCount = 1;
            G::openedLetters[0] = 1;
        }
        game().newGame();
        EXPECT_EQ(G::level, 1);
        EXPECT_EQ(G::score, 0);
        EXPECT_EQ(G::money, 500);
        EXPECT_EQ(G::moneyVendra, 800);
        EXPECT_EQ(G::moneySponsorPay, 60);
        EXPECT_EQ(G::hintOpenLetterUsed, 0);
        EXPECT_EQ(G::hintRemoveLettersUsed, 0);
        EXPECT_EQ(G::openImageCount, 0);
        EXPECT_EQ(G::imageOpened, (std::array<unsigned char, 4>{0, 0, 1, 0}));
        EXPECT_EQ(G::guessLettersCount, 0);
        EXPECT_EQ(G::openedLetters[0], -1);
        EXPECT_EQ(G::lettersVisible, (std::array<int, 14>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(game().slotTags[0], -1);
        EXPECT_EQ(game().slotLetters[0], "");
        // No save is called in this test, so the new game itself must have written the fresh
        // progress.
        EXPECT_EQ(readSaveFile(), "1 0 0 1 0 500 800 60 0 0 0 1 0 1");
    }
}

// The boundary of the case above: level 3 of 3 is kept with its score, so starting over begins at
// level 4.
TEST_F(SaveFile, LastLevelOfTheTableIsStillPlayable) {
    G::wordsLoaded = 3;
    writeSaveFile("1 0 0 3 900 40 0 0 0 0 0 1 0 0");
    game().newGame();
    EXPECT_EQ(G::level, 3);
    EXPECT_EQ(G::score, 900);
}

struct SavedLevelCase {
    const char* save;
    int level;             // after newGame
    int score;             // after newGame
    const char* firstWord; // the word the board shows
};

TEST_F(SaveFile, SavedLevelZeroPlaysTheFirstRowAndANegativeLevelStartsOver) {
    // Level 0 is not beyond the table: the words give it row 0. A negative level, compared unsigned,
    // lies far beyond any table.
    const SavedLevelCase rows[] = {
        {"1 0 0 0 120 35 0 0 0 0 0 1 0 0", 0, 120, "ONE"},
        {"1 0 0 -4 120 35 0 0 0 0 0 1 0 0", 1, 0, "ONE"},
        {"1 0 0 2 120 35 0 0 0 0 0 1 0 0", 2, 120, "TWO"},
    };
    game().words[0].word.assign("ONE");
    game().words[1].word.assign("TWO");
    G::wordsLoaded = 3;
    for (const SavedLevelCase& row : rows) {
        SCOPED_TRACE(row.save);
        G::restore = false;
        writeSaveFile(row.save);
        game().newGame();
        EXPECT_EQ(G::level, row.level);
        EXPECT_EQ(G::score, row.score);
        EXPECT_EQ(std::string(game().getCurrentWord().word.view()), row.firstWord);
    }
}

struct BoughtCoinsCase {
    const char* name;
    const char* save; // null: no save file
    bool storePresent;
    int storeBalance;
    int boughtCoins; // moneyVendra after newGame
};

TEST_F(SaveFile, NewGameTakesTheBoughtCoinsFromTheStoreWhenTheHostHasOne) {
    const BoughtCoinsCase rows[] = {
        {"a save from before the last purchase", "1 0 0 1 0 500 0 0 0 0 0 1 0 0", true, 1000, 1000},
        {"bought coins edited in the save", "1 0 0 1 0 500 99999 0 0 0 0 1 0 0", true, 1200, 1200},
        {"no save file", nullptr, true, 3600, 3600},
        {"a store whose balance was refused", "1 0 0 1 0 500 7000 0 0 0 0 1 0 0", true, 0, 0},
        {"a host without a store keeps the saved count", "1 0 0 1 0 500 700 0 0 0 0 1 0 0", false, 0, 700},
    };
    for (const BoughtCoinsCase& row : rows) {
        SCOPED_TRACE(row.name);
        auto* store = testing_support::FakeStoreBackend::install();
        store->present = row.storePresent;
        store->balance = row.storeBalance;
        std::filesystem::remove(savePath());
        if (row.save) writeSaveFile(row.save);
        G::restore = false;
        G::wordsLoaded = 3;
        game().newGame();
        EXPECT_EQ(G::moneyVendra, row.boughtCoins);
        EXPECT_EQ(game().getMoney(), 500 + row.boughtCoins);
    }
    stage::StoreService::setBackend(nullptr);
}

} // namespace
