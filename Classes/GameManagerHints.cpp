// GameManager: the two hints, the covered pictures, the reward for a solved word and the next level.

#include "GameManager.h"

#include "AdsManager.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr unsigned int kHintPrice = 555;
constexpr unsigned int kPicturePrice = 30;
constexpr int kSolvedScore = 550;
constexpr int kScoreLostPerPicture = 150;
constexpr int kSolvedCoins = 30;
constexpr int kSolvedCoinsWithPictures = 15;

/// Picture tags 1000..1003 and their flags in `imageOpened`; 1000 is the picture open from the start.
constexpr std::array<int, kPicturesPerLevel> kPictureFlagForTag = {2, 3, 1, 0};

int pictureFlagIndex(int tag) {
    const int offset = tag - GameManager::kFirstPictureTag;
    if (offset < 0 || offset >= static_cast<int>(kPicturesPerLevel)) return -1;
    return kPictureFlagForTag[offset];
}

/// The word's first letter: two bytes when it leads a two-byte letter (Cyrillic, or Latin led by 0xC3).
std::string_view firstLetterOf(std::string_view word) {
    const bool twoBytes = !word.empty() && static_cast<unsigned char>(word[0]) >= 0xC3;
    return word.substr(0, twoBytes ? 2 : 1);
}

void reportForLevel(const char* event, int level) {
    char parameters[32];
    std::snprintf(parameters, sizeof parameters, "level %d", level);
    AdsManager::flurryLogEventWithParameters(event, parameters);
}

/// Prices are compared with the total coins as unsigned numbers.
bool canAfford(int totalCoins, unsigned int price) {
    return static_cast<unsigned int>(totalCoins) >= price;
}

} // namespace

bool GameManager::openOneLetter(bool free) {
    if (hintOpenLetterUsed && !free) return true; // already holds for this level
    if (!free && !canAfford(getMoney(), kHintPrice)) return false;
    slotTags.fill(-1);
    for (int& state : lettersVisible)
        if (state != -1) state = 1;
    clearSlotTexts();
    letterNodeShuffle[kPoolSize - 1] = letterNodeFixed;

    // The lowest tile showing the first letter; tile 0 when none does.
    const std::string_view first = firstLetterOf(rowForLevel(level).word);
    int tile = 0;
    for (int j = 0; j < static_cast<int>(kPoolSize); ++j) {
        if (tileLetter(j) == first) {
            tile = j;
            break;
        }
    }
    openedLetters[0] = 1;
    lettersVisible[tile] = 0;
    slotTags[0] = tile;
    slotLetters[0] = tileLetter(tile);
    guessLettersCount = 1;

    reportForLevel("GuessLetterHintUsed", level);
    if (!free) money = wrappingAdd(money, -static_cast<long long>(kHintPrice));
    hintOpenLetterUsed = 1;
    saveGameToFile();
    return true;
}

bool GameManager::invisRemoveLetters(bool free) {
    if (hintRemoveLettersUsed && !free) return true;
    if (!free && !canAfford(getMoney(), kHintPrice)) return false;
    const WordData& row = rowForLevel(level);
    // Half of the pool letters that are not the word's.
    const int toRemove = static_cast<int>(kPoolSize - std::min<std::size_t>(row.letterCount, kPoolSize)) / 2;
    clearSlotTexts();
    setGuessLettersCount(0);

    // The permutations change only with the level, so a re-application takes away the same tiles.
    int removed = 0;
    for (std::size_t k = 0; k < kPoolSize && removed < toRemove; ++k) {
        const int tile = letterRemoves[k];
        if (tile < 0 || tile >= static_cast<int>(kPoolSize)) continue;
        if (row.word.view().find(tileLetter(tile)) != std::string_view::npos) continue;
        lettersVisible[tile] = -1;
        ++removed;
    }
    if (!free) money = wrappingAdd(money, -static_cast<long long>(kHintPrice));
    hintRemoveLettersUsed = 1;
    saveGameToFile();
    reportForLevel("RemoveLettersHintUsed", level);
    return true;
}

void GameManager::reuseHints() {
    if (hintRemoveLettersUsed == 1) invisRemoveLetters(true);
    if (hintOpenLetterUsed == 1) openOneLetter(true);
}

bool GameManager::openImage(int tag) {
    const int flag = pictureFlagIndex(tag);
    if (flag < 0 || imageOpened[flag] == 1) return false;
    const bool firstOfLevel = openImageCount == 0;
    if (!firstOfLevel && !canAfford(getMoney(), kPicturePrice)) return false;
    imageOpened[flag] = 1;
    if (firstOfLevel) {
        openImageCount = 1;
    } else {
        ++openImageCount;
        money = wrappingAdd(money, -static_cast<long long>(kPicturePrice));
    }
    saveGameToFile();
    return true;
}

int GameManager::checkImage(int tag) const {
    const int flag = pictureFlagIndex(tag);
    return flag < 0 ? 0 : imageOpened[flag];
}

void GameManager::lexiView() {
    score = wrappingAdd(score, kSolvedScore - static_cast<long long>(kScoreLostPerPicture) * openImageCount);
    money = wrappingAdd(money, openImageCount == 0 ? kSolvedCoins : kSolvedCoinsWithPictures);
    clearSlotTexts();
    openedLetters.fill(-1);
}

void GameManager::nextLevel() {
    char parameters[96];
    std::snprintf(parameters, sizeof parameters, "level %d hints %d images %d score %d money %d", level,
                  guessLettersCount, openImageCount, score, getMoney());
    AdsManager::flurryLogEventWithParameters("LevelCompleted", parameters);
    mopubShow = true;
    resetAnswer();
    shufflePermutations();
    if (static_cast<unsigned int>(level) < static_cast<unsigned int>(wordsLoaded)) {
        ++level;
        clearSlotTexts();
        resetLevelState();
        saveGameToFile();
    } else {
        startOverAtLevelOne(); // the last word of the table was solved
    }
}

void GameManager::resetLevelState() {
    hintOpenLetterUsed = 0;
    hintRemoveLettersUsed = 0;
    openImageCount = 0;
    imageOpened = {0, 0, 1, 0};
}
