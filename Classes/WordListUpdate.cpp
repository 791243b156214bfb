#include "WordListUpdate.h"

#include "WordsFile.h"

#include <stage/FileUtils.h>
#include <stage/Log.h>

#include <span>

namespace {

constexpr const char* kTag = "WordList";

bool hasPlayableRow(const std::string& body, std::string_view language) {
    WordData firstRow; // the reader stops at the first playable row
    return readWordsFile(body, poolRuleForLanguage(language), std::span<WordData>(&firstRow, 1)) > 0;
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
