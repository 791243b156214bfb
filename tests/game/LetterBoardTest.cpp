// The letter board on the game screen: a fresh level, tiles flying into slots and back, the clear
// button, and the taps it refuses.

#include "PlayScreenFixture.h"

#include <stage/platform/MessageBox.h>
#include <stage/scene/Director.h>

namespace {

using G = GameManager;
using testing_support::letterLabelOf;

/// Level 1 is TEAM: tiles 0..13 show T E A M X Y Z B C D F G H J.
constexpr const char* kWords = "team teamxyzbcdfghj p1 p2 p3 p4\n"
                               "noon noonxyzbcdfghj p1 p2 p3 p4\n";

class LetterBoard : public testing_support::PlayScreenTest {};

// Slot positions are recomputed from the row's width. The gap is what eight slots leave over,
// split in seven, and the word's four slots are centred as a group. With a row 320 wide and slots
// 33 wide, the gap is (320 - 264) / 7 = 8, the group spans 132 + 24 = 156, and the first centre is
// 82 + 16.5 = 98.5, with the next 41 further on.
TEST_F(LetterBoard, AFreshLevelCentresTheWordsSlotsAndFillsThePool) {
    play(kWords);
    stage::Node* row = slot(0)->parent();
    const float w = slot(0)->contentSize().width;
    const float gap = (row->contentSize().width - 8 * w) / 7;
    const float first = (row->contentSize().width - (4 * w + 3 * gap)) / 2 + w / 2;
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(slot(i)->isVisible(), i < 4);
        EXPECT_EQ(mirror(i)->isVisible(), i < 4);
        // Slots beyond the word's length are hidden and also parked at x 1000.
        const float x = i < 4 ? first + i * (w + gap) : 1000;
        EXPECT_FLOAT_EQ(slot(i)->position().x, x);
        EXPECT_FLOAT_EQ(mirror(i)->position().x, x);
        EXPECT_FLOAT_EQ(slot(i)->position().y, row->contentSize().height / 2);
        EXPECT_EQ(slotText(i), "");
    }
    EXPECT_EQ(letterLabelOf(slot(0))->anchorPoint(), stage::Vec2(0.5f, 0.52f));
    const std::string pool = "TEAMXYZBCDFGHJ";
    for (int j = 0; j < 14; ++j) {
        SCOPED_TRACE(j);
        EXPECT_TRUE(tile(j)->isVisible());
        EXPECT_EQ(tileText(j), pool.substr(j, 1));
        EXPECT_EQ(tile(j)->position(), stage::Vec2(game().letterPositions[j].x, game().letterPositions[j].y));
        // Without this, tiles and stored positions that were both still zero would pass the
        // comparison above.
        EXPECT_GT(game().letterPositions[j].x, 0) << "home positions come from the layout";
    }
    EXPECT_EQ(letterLabelOf(tile(0))->anchorPoint(), stage::Vec2(0.5f, 0.51f));
}

TEST_F(LetterBoard, ATappedTileFliesIntoTheFirstFreeSlotAndLands) {
    play(kWords);
    const stage::Vec2 home = tile(2)->position();
    tapTile(2);
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/set.mp3"});
    EXPECT_TRUE(G::checking);
    // No flight lasts longer than half a second, so this wait outlives any of them.
    host->advanceSeconds(0.55);
    EXPECT_FALSE(G::checking);
    EXPECT_FALSE(tile(2)->isVisible());
    EXPECT_EQ(slotText(0), "A");
    EXPECT_EQ(mirrorText(0), "A");
    EXPECT_EQ(game().slotLetters[0], "A");
    EXPECT_EQ(game().checkLetter(2), 0);

    // The slot empties and the tile reappears at once, but the board stays busy until the tile is
    // home, so its final position is read only after the wait.
    tapSlot(0); // and back home
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/click.mp3"});
    EXPECT_TRUE(tile(2)->isVisible());
    EXPECT_EQ(slotText(0), "");
    EXPECT_TRUE(G::checking) << "the return flight keeps the board busy";
    host->advanceSeconds(0.55);
    EXPECT_FALSE(G::checking);
    EXPECT_EQ(tile(2)->position(), home);
    EXPECT_EQ(game().checkLetter(2), 1);
    EXPECT_EQ(G::guessLettersCount, 0);
}

// A flight takes distance / 500 seconds with a ceiling of 0.5: 100 points take 0.2 s, and 400
// points take 0.5 s instead of 0.8.
TEST_F(LetterBoard, FlightsLastTheDistanceAt500PointsASecondAndSpinOnce) {
    play(kWords);
    stage::Node* target = slot(0);
    const stage::Vec2 world = target->parent()->convertToWorldSpace(target->position());
    // A node's position is relative to its parent, and slots and tiles have different parents, so
    // the slot's place goes through world space before the distance is measured.
    const stage::Vec2 end = tile(13)->parent()->convertToNodeSpace(world);
    const float seconds = std::min(tile(13)->position().distance(end) / 500, 0.5f);
    // At the ceiling the test would no longer tell a speed-based duration from a fixed one.
    ASSERT_LT(seconds, 0.5f) << "the layout puts tile 13 close enough for a short flight";
    tapTile(13);
    host->advanceSeconds(seconds - 0.05);
    EXPECT_TRUE(tile(13)->isVisible()) << "still on its way";
    EXPECT_GT(tile(13)->rotation(), 0);
    host->advanceSeconds(0.05);
    EXPECT_FALSE(tile(13)->isVisible());
    // The full turn is left on the tile after landing instead of being set back to 0.
    EXPECT_FLOAT_EQ(tile(13)->rotation(), 360);
    EXPECT_EQ(slotText(0), "J");
}

TEST_F(LetterBoard, TapsAreRefusedWhileATileFliesOrADialogIsOpen) {
    play(kWords);
    tapTile(0);
    // Drops the sound of the accepted tap, so that the empty list below speaks for the refused
    // ones alone.
    takeSounds();
    tapTile(0); // the same tile again
    tapTile(1); // another tile
    tapSlot(0); // a slot
    tapClearButton();
    EXPECT_TRUE(takeSounds().empty());
    host->advanceSeconds(0.55);
    EXPECT_EQ(slotText(0), "T");
    EXPECT_EQ(slotText(1), "");
    EXPECT_TRUE(tile(1)->isVisible());

    // A non-zero touchState blocks the board in the way an open dialog does, though no tile is
    // flying now.
    G::touchState = 1;
    tapTile(1);
    tapSlot(0);
    tapClearButton();
    // Time enough for a wrongly accepted tap to finish its flight and show up in the slots.
    host->advanceSeconds(0.55);
    EXPECT_TRUE(takeSounds().empty());
    EXPECT_EQ(slotText(0), "T");
    EXPECT_EQ(G::guessLettersCount, 1);
}

// With nothing placed a slot tap is ignored without a sound. Once a letter is in the answer the
// click plays for any of these slots, yet only a tile the player placed goes home.
TEST_F(LetterBoard, SlotTapsOnlyTakeBackTilesThePlayerPlaced) {
    struct Row {
        const char* name;
        bool placeOne;  // the player placed tile 0 into slot 0
        bool buyLetter; // the open-one-letter hint filled slot 0
        int tappedSlot;
        std::vector<std::string> sounds;
        bool tileGoesHome;
    };
    const Row rows[] = {
        {"nothing placed", false, false, 0, {}, false},
        {"a free slot", true, false, 1, {"sounds/click.mp3"}, false},
        {"the hint's slot", false, true, 0, {"sounds/click.mp3"}, false},
        {"a placed tile", true, false, 0, {"sounds/click.mp3"}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Every row needs untouched game state and a new screen, so the fixture is restarted by
        // hand inside the loop.
        TearDown();
        SetUp();
        // Has to come after SetUp and before play, because the screen applies bought hints when it
        // is entered.
        if (row.buyLetter) G::hintOpenLetterUsed = 1;
        play(kWords);
        if (row.placeOne) placeTiles({0});
        takeSounds();
        const std::string before = slotText(0);
        tapSlot(row.tappedSlot);
        EXPECT_EQ(takeSounds(), row.sounds);
        host->advanceSeconds(0.55);
        // Slot 0 is the one compared even when slot 1 was tapped, which shows that a tap on a free
        // slot leaves the neighbouring letter alone.
        EXPECT_EQ(slotText(0), row.tileGoesHome ? "" : before);
        EXPECT_FALSE(G::checking);
    }
}

// Three tiles fill slots 0 to 2 as Y, E, A. The checks run with no time advanced, so clearing must
// empty the slots and show the tiles immediately.
TEST_F(LetterBoard, TheClearButtonSendsEveryPlacedTileHome) {
    play(kWords);
    placeTiles({5, 1, 2});
    takeSounds();
    tapClearButton();
    EXPECT_EQ(takeSounds(), std::vector<std::string>{"sounds/click.mp3"});
    EXPECT_EQ(G::guessLettersCount, 0);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(slotText(i), "") << i;
    for (int j : {5, 1, 2})
        EXPECT_TRUE(tile(j)->isVisible()) << j;
}

TEST_F(LetterBoard, TheClearButtonKeepsTheBoughtLetterAndTheRemovedTiles) {
    G::hintOpenLetterUsed = 1;
    G::hintRemoveLettersUsed = 1;
    play(kWords);
    EXPECT_EQ(slotText(0), "T") << "the bought first letter shows at once";
    // Noted before clearing, so that the final loop can tell removed tiles from those that were
    // merely placed.
    std::vector<int> removed;
    for (int j = 0; j < 14; ++j)
        if (game().checkLetter(j) == -1) removed.push_back(j);
    ASSERT_EQ(removed.size(), 5u) << "half of the ten letters that are not in TEAM";

    // Slot 0 already holds the bought T, so these tiles land in slots 1 and 2. E and A occur in
    // TEAM, so the remove hint cannot have taken them.
    placeTiles({1, 2});
    tapClearButton();
    host->advanceFrame();
    EXPECT_EQ(slotText(0), "T");
    EXPECT_EQ(slotText(1), "");
    EXPECT_EQ(slotText(2), "");
    EXPECT_FALSE(tile(0)->isVisible()) << "the hint's tile stays in its slot";
    EXPECT_TRUE(tile(1)->isVisible());
    EXPECT_TRUE(tile(2)->isVisible());
    for (int j : removed)
        EXPECT_FALSE(tile(j)->isVisible()) << j;
}

TEST_F(LetterBoard, ReenteringShowsTheFilledSlotsAndTheEmptiedOne) {
    play(kWords);
    placeTiles({0, 1, 2});
    // Leaves a hole in the middle of the answer, T, empty, A. Coming back must keep the hole and
    // not close up the letters.
    tapSlot(1);
    host->advanceSeconds(0.55);
    // A dialog opens and closes: the game screen leaves and enters again.
    stage::Director::shared().pushScene(stage::Director::shared().runningScene());
    // Pushing the running scene on top of itself stands in for a dialog, and popping it brings the
    // same screen back.
    host->advanceFrame();
    stage::Director::shared().popScene();
    host->advanceFrames(2);
    EXPECT_EQ(slotText(0), "T");
    EXPECT_EQ(slotText(1), "");
    EXPECT_EQ(slotText(2), "A");
    EXPECT_FALSE(tile(0)->isVisible());
    EXPECT_TRUE(tile(1)->isVisible());
}

TEST_F(LetterBoard, ASavedLevelBeyondTheWordListStartsOverAtTheMenu) {
    // The list has two words, so level 5 has nothing to show; the game is back at the menu with
    // its level set to 1.
    play(kWords, 5);
    EXPECT_EQ(stage::Director::shared().runningScene(), menuScene.get());
    EXPECT_EQ(game().getLevel(), 1);
}

TEST_F(LetterBoard, LayoutMembersOfTheWrongClassRaiseTheAssertion) {
    play(kWords);
    stage::MessageBox::clearRecord();
    auto* stranger = stage::Node::create();
    // The return value tells whether the name belongs to the board, not whether the node was
    // accepted, so it is true even though a box is raised.
    EXPECT_TRUE(board->bindMember(board, "m_wordContainer", stranger));
    EXPECT_TRUE(board->bindMember(board, "m_lettersContainer", stranger));
    // An unknown name and a foreign target are both declined without a box, which is why only two
    // messages are expected.
    EXPECT_FALSE(board->bindMember(board, "m_topBar", stranger));
    EXPECT_FALSE(board->bindMember(screen, "m_wordContainer", stranger));
    const std::vector<stage::MessageBoxMessage> expected = {
        {"Assert error", "jni/../../Classes/LetterLayer function:bindMember line:23"},
        {"Assert error", "jni/../../Classes/LetterLayer function:bindMember line:24"},
    };
    EXPECT_EQ(stage::MessageBox::record(), expected);

    // Menu and control selectors are looked up separately: onRemoveLetters: resolves only as a
    // menu selector, and only when the target is the board itself.
    EXPECT_TRUE(board->resolveMenuSelector(board, "onRemoveLetters:"));
    EXPECT_TRUE(board->resolveControlSelector(board, "onClickWord:"));
    EXPECT_TRUE(board->resolveControlSelector(board, "onClickLetters:"));
    EXPECT_FALSE(board->resolveControlSelector(board, "onRemoveLetters:"));
    EXPECT_FALSE(board->resolveMenuSelector(screen, "onRemoveLetters:"));
}

} // namespace
