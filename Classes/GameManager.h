#pragma once
// The one game-state object: the word table, the answer slots and letter pool, hints, pictures, the
// three coin counters, score, level and the save file "game.save".
//
// Most state is class-wide so that any screen can read a flag without fetching the object; the word
// table, the per-slot data, the language code and the tiles' home positions belong to the object.
// The object is created by the first sharedGameManager() call and lives until the process ends.
//
// Threading: main thread only; nothing is locked.
//
// Tiles are 0..13, answer slots 0..7, pictures are tagged 1000..1003. Any index outside those ranges
// (a ninth slot, a fifteenth tile, a tag of -1) is ignored: setters do nothing, getters answer as for an
// empty slot or a missing tile.

#include "WordData.h"
#include "WordsFile.h"

#include <array>
#include <string>

namespace stage {
class Node;
}

/// A pool tile's home position in the pool container's coordinates.
struct LetterPosition {
    float x = 0.0f;
    float y = 0.0f;
};

class GameManager {
  public:
    static constexpr std::size_t kWordTableRows = 2000;
    /// The most bytes of a word list that the table can hold; a served or kept list is read up to them.
    static constexpr std::size_t kMostWordListBytes = mostWordsFileBytes(kWordTableRows);
    static constexpr int kFirstPictureTag = 1000;

    static GameManager* sharedGameManager();

    // ---- object members ------------------------------------------------------------------------
    /// One row per level; row `level - 1` is the current word. `wordsLoaded` rows are filled.
    std::array<WordData, kWordTableRows> words;
    /// Per answer slot, the tile whose letter it holds, or -1.
    std::array<int, kSlotCount> slotTags;
    /// Per answer slot, its letter text; empty marks a free slot.
    std::array<std::string, kSlotCount> slotLetters;
    /// The content language code ("ru", "en", "us", "au", "fr", "it", "de"), NUL-terminated.
    char language[16];
    /// Recorded by the letter board the first time it finds the tiles.
    std::array<LetterPosition, kPoolSize> letterPositions;

    // ---- class-wide state; "saved" marks the fields of the save file ----------------------------
    static inline GameManager* m_mySingleton = nullptr;
    static inline int level = 1;       ///< saved; counted from 1, compared unsigned with wordsLoaded
    static inline int score = 0;       ///< saved
    static inline int money = 500;     ///< saved; earned coins, every price comes off it (may go negative)
    static inline int moneyVendra = 0; ///< saved; the store service's coin balance (setMoney)
    static inline int moneySponsorPay = 0;       ///< saved; offer-wall coins, only ever read from the file
    static inline int soundOn = 1;               ///< saved; 1 on, 0 off
    static inline int hintOpenLetterUsed = 0;    ///< saved; the first letter was bought this level
    static inline int hintRemoveLettersUsed = 0; ///< saved; wrong letters were taken away this level
    static inline int openImageCount = 0;        ///< saved; covered pictures opened this level
    /// Saved; per picture 1 open, 0 covered. Index 2 is the picture open from the start.
    static inline std::array<unsigned char, kPicturesPerLevel> imageOpened = {0, 0, 1, 0};
    static inline int rated = 0;             ///< saved; 1 once the rate-us dialog was answered
    static inline int wordsLoaded = 0;       ///< rows read into the word table
    static inline int guessLettersCount = 0; ///< answer slots holding a letter
    /// Per answer slot, 1 when the open-one-letter hint placed its letter (only slot 0), else -1.
    static inline std::array<int, kSlotCount> openedLetters = {-1, -1, -1, -1, -1, -1, -1, -1};
    /// Per tile: 1 in the pool, 0 placed in a slot, -1 taken away by the remove-wrong-letters hint.
    static inline std::array<int, kPoolSize> lettersVisible = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    /// Tile j shows the current row's pool letter number letterNodeShuffle[j].
    static inline std::array<int, kPoolSize> letterNodeShuffle = {0, 1, 2, 3,  4,  5,  6,
                                                                  7, 8, 9, 10, 11, 12, 13};
    /// The order in which the remove-wrong-letters hint looks at the tiles.
    static inline std::array<int, kPoolSize> letterRemoves = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
    /// letterNodeShuffle[13] as of the last shuffle.
    static inline int letterNodeFixed = 13;
    static inline int removedLetter = 0;       ///< the answer slot a tap is emptying
    static inline bool restore = false;        ///< the game state was set up in this process
    static inline bool checking = false;       ///< a tile is flying or an answer is being judged
    static inline int touchState = 0;          ///< dialogs open over the game screen
    static inline bool imageScaled = false;    ///< a picture zoom is running
    static inline int imageScaledTag = -1;     ///< the picture shown enlarged, or -1
    static inline bool mopubShow = true;       ///< an advert may be shown; set after every solved level
    static inline bool afterOfferWall = false; ///< the offer wall was opened from the coin store
    static inline int loaded = -1;             ///< the picture downloader's progress
    /// The game screen's root layer, read once per process and reused. Not owned here.
    static inline stage::Node* nodeGameLayer = nullptr;

    // ---- coins, score, settings ----------------------------------------------------------------
    int getLevel() const { return level; }
    int getScore() const { return score; }
    /// Total coins: earned + bought + offer wall, a 32-bit sum.
    int getMoney() const;
    /// The store service's coin balance replaces the bought coins.
    void setMoney(unsigned int n);
    void addMoney(unsigned int n);
    int checkImageScaled() const { return imageScaledTag; }
    void setImageScaled(int tag) { imageScaledTag = tag; }

    // ---- save file and game start (GameManagerSave.cpp, GameManager.cpp) -------------------------
    /// Writes "game.save" whole or not at all; false (with one log line) when it could not be written.
    bool saveGameToFile();
    /// Reads "game.save"; false, changing nothing, when there is none.
    bool loadGameFromFile();
    /// Starts or continues a game when play begins: once per process, from the save file or from the
    /// defaults. Also starts over at level 1 whenever the level lies beyond the word table.
    void newGame();
    /// Starts over from level 1 with 500 earned coins; bought and offer-wall coins stay.
    void newGameForced();

    // ---- word table (GameManagerWords.cpp) -------------------------------------------------------
    /// Reads the downloaded words file of `language`, else the shipped one, into the table.
    void loadWordsData();
    WordData getCurrentWord() const;
    WordData getWordForLevel(int l) const;
    /// Row `level - 1`, or row 0 at level 0 or 1.
    WordData getCorrectWord() const;

    // ---- answer slots and letter pool (GameManagerAnswer.cpp) ------------------------------------
    int getGuessLettersCount() const { return guessLettersCount; }
    /// n = 0 also puts every placed tile back into the pool, except a hint-placed one.
    void setGuessLettersCount(int n);
    int checkLetter(int j) const;
    void setLetter(int j);
    /// The first free slot, or -1 when all eight hold a letter.
    int getAddWordLetter() const;
    /// Places a letter that does not complete the word.
    void addWordLetter(const char* letter, int j);
    /// Places the letter that completes the word and judges the answer.
    bool checkWordLetter(const char* letter, int j);
    /// The tile slot i holds; -1 for a free slot and for the hint-placed one.
    int checkWordLetter(int i) const;
    void onWrongLetter();
    void onEraseLetter();
    int getErasedLetterTag();
    /// The letter of the tile that slot i holds.
    std::string getWordLetter(int i) const;
    /// The letter tile j shows.
    std::string getRandomLetter(int j) const;
    void setWordEmpty();
    void checkOpenedLetters();

    // ---- hints, pictures, level progression (GameManagerHints.cpp) -------------------------------
    /// The open-one-letter hint: bought (`free` false, 555 coins) or re-applied (`free` true).
    bool openOneLetter(bool free);
    /// The remove-wrong-letters hint, same convention.
    bool invisRemoveLetters(bool free);
    /// Re-applies the hints already bought for this level.
    void reuseHints();
    /// Opens a covered picture: the first of a level is free, each further one costs 30.
    bool openImage(int tag);
    int checkImage(int tag) const;
    int getOpenedImagesCount() const { return openImageCount; }
    /// Books score and coins for the solved word.
    void lexiView();
    /// Moves on to the next word, or back to level 1 after the last one, and saves.
    void nextLevel();

    /// Beyond the filled rows of the word table, the level compared unsigned (so a negative level is
    /// too): nothing there can be played. Levels 0 and 1 play the first row.
    bool levelOutsideWordTable() const;
    /// The same rule for any level and number of rows.
    static bool levelBeyondRows(int level, int rows);
    /// The level "game.save" holds now; 1 when there is no save or it holds no level.
    static int savedLevel();

  private:
    GameManager();

    /// Row `l - 1` of the table (row 0 for level 0); an empty row for a level outside it.
    const WordData& rowForLevel(int l) const;
    /// The pool letter tile j shows; empty for a tile outside the pool.
    std::string_view tileLetter(int j) const;
    /// Seeds from the clock and reshuffles both permutations.
    void shufflePermutations();
    /// Every tag and hint mark cleared, every tile back in the pool, no letter placed.
    void resetAnswer();
    void clearSlotTexts();
    /// Both hints unbought, every covered picture covered again.
    void resetLevelState();
    /// Back to level 1 with the level's hints and pictures reset, and saved.
    void startOverAtLevelOne();
    /// a + b in 32-bit wrap-around arithmetic, as the game's counters have always behaved.
    static int wrappingAdd(int a, long long b);

    /// The slot the last checkWordLetter(letter, j) filled, or -1.
    int lastCheckedSlot_ = -1;
};
