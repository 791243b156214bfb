#include "WordListUpdate.h"

#include "GameManager.h"
#include "PictureLocation.h"
#include "WordsFile.h"

#include <stage/core/Log.h>
#include <stage/io/FileUtils.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr const char* kTag = "WordList";

bool isAsciiLetter(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isContinuation(unsigned char c) {
    return c >= 0x80 && c <= 0xBF;
}

// Whether `word` is spelled in the language's letters: A..Z for the Latin lists (with the letters led
// by 0xC3 for "de" and "fr"), the two-byte Cyrillic letters for "ru".
bool isSpelledInLetters(std::string_view word, PoolRule rule) {
    for (std::size_t i = 0; i < word.size(); ++i) {
        const auto c = static_cast<unsigned char>(word[i]);
        const bool twoByte = i + 1 < word.size() && isContinuation(static_cast<unsigned char>(word[i + 1]));
        if (rule != PoolRule::Cyrillic && isAsciiLetter(c)) continue;
        const bool lead = rule == PoolRule::Cyrillic ? (c == 0xD0 || c == 0xD1)
                                                     : (rule == PoolRule::LatinLetters && c == 0xC3);
        if (!lead || !twoByte) return false;
        ++i;
    }
    return !word.empty();
}

/// The word's letters as the pool holds them: two bytes for Cyrillic and for Latin letters led by 0xC3.
std::vector<std::string_view> lettersOf(std::string_view word, PoolRule rule) {
    std::vector<std::string_view> letters;
    for (std::size_t i = 0; i < word.size();) {
        const bool twoBytes = rule == PoolRule::Cyrillic || static_cast<unsigned char>(word[i]) == 0xC3;
        const std::size_t bytes = std::min<std::size_t>(twoBytes ? 2 : 1, word.size() - i);
        letters.push_back(word.substr(i, bytes));
        i += bytes;
    }
    return letters;
}

/// Whether the word can be laid from the pool's tiles, each tile used once.
bool poolHoldsWord(const WordData& row, PoolRule rule) {
    std::array<bool, kPoolSize> used{};
    for (const std::string_view letter : lettersOf(row.word.view(), rule)) {
        std::size_t tile = 0;
        while (tile < kPoolSize && (used[tile] || row.letters[tile].view() != letter))
            ++tile;
        if (tile == kPoolSize) return false;
        used[tile] = true;
    }
    return true;
}

bool isPlayableRow(const WordData& row, PoolRule rule) {
    if (row.letterCount < 1 || row.letterCount > kSlotCount) return false;
    if (!isSpelledInLetters(row.word.view(), rule) || !poolHoldsWord(row, rule)) return false;
    return std::all_of(row.images.begin(), row.images.end(),
                       [](const auto& name) { return isSafePictureName(name.view()); });
}

/// Why the next start could not play `body` as its word list from `savedLevel` on; empty when it can.
/// The body is read by the very reader the start uses, and must be read to its end, every line a
/// playable row, with a row for the saved level.
std::string whyUnplayable(const std::string& body, std::string_view language, int savedLevel) {
    const PoolRule rule = poolRuleForLanguage(language);
    std::vector<WordData> table(GameManager::kWordTableRows);
    const WordsFileReading reading = readWordsFile(body, rule, table, WordsReadMode::Judge);
    if (reading.stoppedBy) return std::string("the reading stops at ") + reading.stoppedBy;
    for (std::size_t i = 0; i < reading.rows; ++i)
        if (!isPlayableRow(table[i], rule)) return "row " + std::to_string(i + 1) + " cannot be played";
    if (reading.rows == 0) return "it has no row";
    if (GameManager::levelBeyondRows(savedLevel, static_cast<int>(reading.rows)))
        return std::to_string(reading.rows) + " rows end before the saved level " +
               std::to_string(savedLevel);
    return {};
}

} // namespace

std::string wordListAddressPath(std::string_view language) {
    if (language == "ru") return "/images/images_rus.txt";
    const std::string folder(language == "us" ? "en" : language);
    return "/images_" + folder + "/images_" + folder + ".txt";
}

std::string downloadedWordListPath(std::string_view language) {
    return stage::FileUtils::shared().writablePath() + std::string(language) + "_wordsUTF8.txt";
}

bool keepWordList(const stage::HttpResponse& response, std::string_view language, int savedLevel) {
    if (!response.succeeded) {
        STAGE_LOG_WARN(kTag, "word list not fetched (%s); keeping the list on disk",
                       response.errorText.c_str());
        return false;
    }
    if (response.statusCode != 200) {
        STAGE_LOG_WARN(kTag, "word list answer with status %ld; keeping the list on disk",
                       response.statusCode);
        return false;
    }
    if (const std::string why = whyUnplayable(response.body, language, savedLevel); !why.empty()) {
        STAGE_LOG_WARN(kTag, "word list answer of %zu bytes refused: %s; keeping the list on disk",
                       response.body.size(), why.c_str());
        return false;
    }
    const std::string path = downloadedWordListPath(language);
    if (!stage::FileUtils::writeFileAtomically(path, response.body)) {
        STAGE_LOG_WARN(kTag, "could not write the word list; keeping the list on disk");
        return false;
    }
    return true;
}
