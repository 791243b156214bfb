/*
 * Builds, judges, takes back and clears answers through GameManager calls, and checks the state
 * they leave behind. A tile is named by its pool index, and its letter is looked up from that
 * index before it goes into a slot. The slots' letters, the slots' tile tags, the visibility of
 * the pool tiles and the count of placed letters describe the same answer and have to agree after
 * a call. The tests therefore read several of them after one step, and one test sets all four by
 * hand to start from a gap in the middle.
 */
#include "GameStateFixture.h"

#include <functional>

namespace {

using G = GameManager;

/// The level's word is TEAM; with the pool in file order tile j shows pool letter j:
/// T E A M X Y Z B C D F G H J.
class Answer : public testing_support::GameStateTest {
  protected:
    void SetUp() override {
        GameStateTest::SetUp();
        loadWords("en", "team teamxyzbcdfghj p1 p2 p3 p4\nnoon noonxyzbcdfghj p1 p2 p3 p4\n");
    }
    void place(int tile) { game().addWordLetter(game().getRandomLetter(tile).c_str(), tile); }
    // Unlike place(), this also judges: the result is true only when the letters in the slots
    // spell the word. The overload of checkWordLetter with a single argument does something else
    // and returns the tile held by a slot.
    bool placeLast(int tile) { return game().checkWordLetter(game().getRandomLetter(tile).c_str(), tile); }
    // onEraseLetter takes no argument and finds its slot in G::removedLetter, so that has to be
    // set first.
    void erase(int slot) {
        G::removedLetter = slot;
        game().onEraseLetter();
    }
    // Writes a free slot as "_", so gaps show up in the comparison: T, X, A and five free slots
    // give "TXA_____".
    std::string answerTexts() const {
        std::string texts;
        for (const std::string& letter : GameManager::sharedGameManager()->slotLetters)
            texts += (letter.empty() ? "_" : letter);
        return texts;
    }
};

TEST_F(Answer, TilesFlyIntoTheFirstFreeSlotAndAreJudgedWhenTheWordIsFull) {
    place(0);
    place(4);
    place(2);
    EXPECT_EQ(answerTexts(), "TXA_____");
    // checkLetter gives 0 for a tile that is in use, 1 for one still in the pool and -1 for an
    // index outside the pool.
    EXPECT_EQ(game().checkLetter(4), 0);
    erase(1); // the player takes the X back
    // The tile that sat in the erased slot can still be asked for after the erase; slot 1 held
    // tile 4.
    EXPECT_EQ(game().getErasedLetterTag(), 4);
    EXPECT_EQ(game().checkLetter(4), 1);
    EXPECT_EQ(game().getGuessLettersCount(), 2);
    // The gap at slot 1 comes before the free slot 3, so the E lands between T and A.
    EXPECT_EQ(game().getAddWordLetter(), 1);
    place(1);
    EXPECT_EQ(answerTexts(), "TEA_____");
    EXPECT_TRUE(placeLast(3));
}

TEST_F(Answer, EmptiedMiddleSlotIsFilledNextAndAWrongAnswerFreesItAgain) {
    // Slots 0, 1 and 3 hold T, E, M; slot 2 was emptied.
    game().slotLetters = {"T", "E", "", "M", "", "", "", ""};
    // Tags, visibility and count have to match the letters set above: three tiles in use, three
    // letters counted, and -1 for a slot without a tile.
    game().slotTags = {0, 1, -1, 3, -1, -1, -1, -1};
    G::lettersVisible[0] = G::lettersVisible[1] = G::lettersVisible[3] = 0;
    G::guessLettersCount = 3;

    EXPECT_FALSE(placeLast(4));
    EXPECT_EQ(answerTexts(), "TEXM____");
    EXPECT_EQ(game().checkLetter(4), 1) << "a judged tile stays in the pool";
    // Frees the slot that was judged last, here slot 2, and not the last slot of the word: the M
    // in slot 3 stays.
    game().onWrongLetter();
    EXPECT_EQ(answerTexts(), "TE_M____");
    EXPECT_EQ(game().slotTags[2], -1);
    EXPECT_EQ(game().getGuessLettersCount(), 3);

    EXPECT_TRUE(placeLast(2));
    EXPECT_EQ(game().getWordLetter(2), "A");
}

TEST_F(Answer, TilesShowingTheSameLetterAreInterchangeable) {
    G::level = 2; // NOON: tiles 1 and 2 both show O
    // The order 0, 2, 1, 3 swaps the two O tiles and still spells NOON, so judging must compare
    // letters and not tile numbers.
    place(0);
    place(2);
    place(1);
    EXPECT_TRUE(placeLast(3));
}

TEST_F(Answer, HintPlacedLetterStaysThroughClearAndCannotBeTapped) {
    ASSERT_TRUE(game().openOneLetter(true));
    place(4);
    EXPECT_EQ(game().checkWordLetter(0), -1);
    EXPECT_EQ(game().checkWordLetter(1), 4);
    EXPECT_EQ(game().checkWordLetter(2), -1) << "a free slot";

    // The count is zeroed before checkOpenedLetters, which puts the hint's letter back and counts
    // it. Zeroing it afterwards would lose that letter and leave 0 where 1 is expected.
    game().setGuessLettersCount(0);
    game().setWordEmpty();
    game().checkOpenedLetters();
    EXPECT_EQ(game().getGuessLettersCount(), 1);
    EXPECT_EQ(game().checkLetter(0), 0);
    EXPECT_EQ(game().checkLetter(4), 1);
    EXPECT_EQ(answerTexts(), "T_______");
    EXPECT_EQ(game().checkWordLetter(1), -1) << "the cleared slot holds no tile any more";
}

TEST_F(Answer, TileTakenAwayByTheHintStaysAwayThroughClear) {
    ASSERT_TRUE(game().invisRemoveLetters(true));
    const auto removed = G::lettersVisible;
    place(1);
    // Setting the count to 0 also returns placed tiles to the pool: tile 1 is visible again, while
    // the tiles the hint took stay hidden.
    game().setGuessLettersCount(0);
    EXPECT_EQ(G::lettersVisible, removed);
    EXPECT_EQ(game().getGuessLettersCount(), 0);
}

TEST_F(Answer, IndexesOutsideTheSlotsAndThePoolChangeNothing) {
    place(0);
    const struct {
        const char* name;
        std::function<void()> call;
    } rows[] = {
        {"set a fifteenth tile", [&] { game().setLetter(14); }},
        {"place a tile of -1", [&] { game().addWordLetter("Q", -1); }},
        {"judge a fifteenth tile", [&] { EXPECT_FALSE(game().checkWordLetter("Q", 14)); }},
        {"erase a ninth slot", [&] { erase(8); }},
        {"erase a free slot", [&] { erase(3); }},
        {"erased tag of a ninth slot", [&] { EXPECT_EQ(game().getErasedLetterTag(), -1); }},
        {"wrong letter with no judged slot", [&] { game().onWrongLetter(); }},
        {"read outside",
         [&] {
             EXPECT_EQ(game().checkLetter(-1), -1);
             EXPECT_EQ(game().checkLetter(14), -1);
             EXPECT_EQ(game().checkWordLetter(8), -1);
             EXPECT_EQ(game().getWordLetter(8), "");
             EXPECT_EQ(game().getWordLetter(5), "") << "a slot without a tile";
             EXPECT_EQ(game().getRandomLetter(14), "");
         }},
    };
    // The rows run one after another on the same state, with T in slot 0. The copies are taken
    // anew for each row, so a row that does change something is reported under its own name and
    // does not fail the later ones.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto visible = G::lettersVisible;
        const auto tags = game().slotTags;
        const auto texts = game().slotLetters;
        const int count = G::guessLettersCount;
        row.call();
        EXPECT_EQ(G::lettersVisible, visible);
        EXPECT_EQ(game().slotTags, tags);
        EXPECT_EQ(game().slotLetters, texts);
        EXPECT_EQ(G::guessLettersCount, count);
    }
}

TEST_F(Answer, NoNinthSlotWhenAllEightAreFull) {
    // Tiles 4 to 11 are eight letters, one for each slot, though the word has only four. The ninth
    // tile is refused, stays in the pool and leaves the count at 8.
    for (int j = 4; j < 12; ++j)
        place(j);
    EXPECT_EQ(game().getAddWordLetter(), -1);
    EXPECT_FALSE(placeLast(12));
    EXPECT_EQ(game().getGuessLettersCount(), 8);
    EXPECT_EQ(game().checkLetter(12), 1);
}

} // namespace
