// GameManager: the word table and the words file.

#include "GameManager.h"

#include "WordsFile.h"

#include "stage/io/FileUtils.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sys/time.h>

namespace {

// Has static storage because rowForLevel() returns references; falling back on a temporary row
// there would leave the caller with a dangling one.
const WordData kNoWord{};

/// The time of day in milliseconds, in 32-bit arithmetic, as the pools have always been seeded.
long millisecondsSeed() {
    timeval now{};
    gettimeofday(&now, nullptr);
    const std::uint32_t milliseconds =
        static_cast<std::uint32_t>(now.tv_sec) * 1000u + static_cast<std::uint32_t>(now.tv_usec / 1000);
    return static_cast<std::int32_t>(milliseconds);
}

} // namespace

void GameManager::loadWordsData() {
    const std::string code(language);
    const stage::FileUtils& files = stage::FileUtils::shared();
    // Read no further than a table can hold: the rest could never be read, however large the file.
    std::optional<std::string> text =
        files.readWholeFile(files.writablePath() + code + "_wordsUTF8.txt", kMostWordListBytes);
    if (!text) text = files.readWholeFile(code + "/wordsUTF8.txt", kMostWordListBytes);
    srand48(millisecondsSeed());
    if (!text) return;
    wordsLoaded = static_cast<int>(readWordsFile(*text, poolRuleForLanguage(code), words).rows);
}

WordData GameManager::getWordForLevel(int l) const {
    return rowForLevel(l);
}

WordData GameManager::getCurrentWord() const {
    return rowForLevel(level);
}

WordData GameManager::getCorrectWord() const {
    // Levels 0 and 1 both give the first row. A negative level becomes a large unsigned number,
    // fails this test and gets the empty row from rowForLevel().
    return static_cast<unsigned int>(level) <= 1 ? words[0] : rowForLevel(level);
}

const WordData& GameManager::rowForLevel(int l) const {
    // Level 0 plays the first row, as the level-complete screen has always shown it.
    const long long row = l == 0 ? 0 : static_cast<long long>(l) - 1;
    if (row < 0 || row >= static_cast<long long>(words.size())) return kNoWord;
    return words[static_cast<std::size_t>(row)];
}
