#include "WordListUpdate.h"

#include "WordsFile.h"

#include <stage/core/Log.h>
#include <stage/io/FileUtils.h>

#include <span>
#include <sstream>
#include <vector>

namespace {

constexpr const char* kTag = "WordList";
constexpr std::size_t kFieldsPerRecord = 6; // word, pool letters, four pictures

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

// A record as the content tools write it: six fields, the first a word in the language's letters.
bool isWholeRecord(std::string_view line, PoolRule rule) {
    std::istringstream fields{std::string(line)};
    std::vector<std::string> values;
    for (std::string field; fields >> field;)
        values.push_back(field);
    return values.size() == kFieldsPerRecord && isSpelledInLetters(values.front(), rule);
}

// At least one line that is a whole record and reads into a playable row. The reader itself keeps what
// it can of any text, so an error page or garbage could otherwise pass for a list of odd words.
bool hasPlayableRow(const std::string& body, std::string_view language) {
    const PoolRule rule = poolRuleForLanguage(language);
    for (std::size_t start = 0, end; (end = body.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string_view line(body.data() + start, end + 1 - start);
        WordData row;
        if (isWholeRecord(line, rule) && readWordsFile(line, rule, std::span<WordData>(&row, 1)) > 0)
            return true;
    }
    return false;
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

bool keepWordList(const stage::HttpResponse& response, std::string_view language) {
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
    if (!hasPlayableRow(response.body, language)) {
        STAGE_LOG_WARN(kTag, "word list answer of %zu bytes has no playable word; keeping the list on disk",
                       response.body.size());
        return false;
    }
    const std::string path = downloadedWordListPath(language);
    if (!stage::FileUtils::writeFileAtomically(path, response.body)) {
        STAGE_LOG_WARN(kTag, "could not write the word list; keeping the list on disk");
        return false;
    }
    return true;
}
