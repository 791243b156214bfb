// GameManager: the answer slots and the letter pool.

#include "GameManager.h"

#include <algorithm>
#include <cassert>

namespace {

bool isTile(int j) {
    return j >= 0 && j < static_cast<int>(kPoolSize);
}
bool isSlot(int i) {
    return i >= 0 && i < static_cast<int>(kSlotCount);
}

} // namespace

std::string_view GameManager::tileLetter(int j) const {
    // The shuffled value is itself used as an index into the row's letters, so it is range-checked
    // as well as j.
    if (!isTile(j) || !isTile(letterNodeShuffle[j])) return {};
    return rowForLevel(level).letters[letterNodeShuffle[j]];
}

void GameManager::setGuessLettersCount(int n) {
    guessLettersCount = n;
    if (n != 0) return;
    for (int& state : lettersVisible)
        if (state != -1) state = 1;
    // Every placed tile is back in the pool, so its slot no longer holds it: a stale tag would let a
    // tap on the emptied slot "take back" a tile that is already home. The hint-placed letter stays in
    // its slot and its tile stays out of the pool.
    for (std::size_t i = 0; i < kSlotCount; ++i) {
        if (openedLetters[i] == -1) {
            slotTags[i] = -1;
            continue;
        }
        // The loop above put this tile back too, so it is taken out again here, before its tag is
        // cleared. With slot 0 hint-placed from tile 5, lettersVisible[5] ends at 0 and the count
        // at 1, not 0.
        if (isTile(slotTags[i])) lettersVisible[slotTags[i]] = 0;
        slotTags[i] = -1;
        ++guessLettersCount;
    }
}

int GameManager::checkLetter(int j) const {
    return isTile(j) ? lettersVisible[j] : -1;
}

void GameManager::setLetter(int j) {
    if (isTile(j)) lettersVisible[j] = 0;
}

int GameManager::getAddWordLetter() const {
    const auto free =
        std::find_if(slotLetters.begin(), slotLetters.end(), [](auto& text) { return text.empty(); });
    return free == slotLetters.end() ? -1 : static_cast<int>(free - slotLetters.begin());
}

void GameManager::addWordLetter(const char* letter, int j) {
    assert(letter);
    if (!isTile(j)) return;
    ++guessLettersCount;
    lettersVisible[j] = 0;
    // The slot is found by its empty text, not by the count, so a gap left by an erased letter is
    // filled first: with slots 0, 1 and 3 holding text, the letter goes to slot 2.
    const int slot = getAddWordLetter();
    if (slot < 0) return;
    slotLetters[slot] = letter;
    slotTags[slot] = j;
}

// Unlike addWordLetter, this leaves lettersVisible alone. The slot is remembered so that
// onWrongLetter can undo the placement through text, tag and count.
bool GameManager::checkWordLetter(const char* letter, int j) {
    assert(letter);
    lastCheckedSlot_ = isTile(j) ? getAddWordLetter() : -1;
    if (lastCheckedSlot_ < 0) return false; // no ninth slot to judge
    slotLetters[lastCheckedSlot_] = letter;
    slotTags[lastCheckedSlot_] = j;
    ++guessLettersCount;
    std::string answer;
    // The count already includes the new letter: with three placed before, slots 0 to 3 are joined
    // and compared with the word byte for byte.
    const int filled = std::clamp(guessLettersCount, 0, static_cast<int>(kSlotCount));
    for (int i = 0; i < filled; ++i)
        answer += slotLetters[i];
    return answer == rowForLevel(level).word;
}

int GameManager::checkWordLetter(int i) const {
    if (!isSlot(i) || openedLetters[i] != -1) return -1;
    return slotTags[i];
}

void GameManager::onWrongLetter() {
    if (!isSlot(lastCheckedSlot_)) return;
    slotLetters[lastCheckedSlot_].clear();
    slotTags[lastCheckedSlot_] = -1;
    --guessLettersCount;
}

// Must run before getErasedLetterTag, which clears the tag this needs to find the tile; in the
// other order it returns early and the letter stays in its slot.
void GameManager::onEraseLetter() {
    if (!isSlot(removedLetter) || !isTile(slotTags[removedLetter])) return;
    slotLetters[removedLetter].clear();
    lettersVisible[slotTags[removedLetter]] = 1;
    --guessLettersCount;
}

int GameManager::getErasedLetterTag() {
    if (!isSlot(removedLetter)) return -1;
    const int tile = slotTags[removedLetter];
    slotTags[removedLetter] = -1;
    return tile;
}

std::string GameManager::getWordLetter(int i) const {
    return std::string(isSlot(i) ? tileLetter(slotTags[i]) : std::string_view());
}

std::string GameManager::getRandomLetter(int j) const {
    return std::string(tileLetter(j));
}

// Empties the texts only; tags, count and tile states keep their values.
void GameManager::setWordEmpty() {
    clearSlotTexts();
}

void GameManager::checkOpenedLetters() {
    const WordData& row = rowForLevel(level);
    const std::size_t inPlay = std::min<std::size_t>(row.letterCount, kSlotCount);
    // Takes the letter by its place in the row, without the shuffle, since slotTags may already be
    // -1 for a hint-placed slot.
    for (std::size_t i = 0; i < inPlay; ++i)
        if (openedLetters[i] != -1) slotLetters[i] = row.letters[i];
}
