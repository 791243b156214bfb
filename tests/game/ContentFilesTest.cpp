// The game's real content, read with the game's own words-file reader: every shipped and every served
// list, for all seven languages, row by row, and every picture where the game will look for it.

#include "TestPaths.h"
#include "WordsFile.h"

#include "stage/core/Log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using testing_support::sourcePath;

struct Language {
    std::string code;
    std::string servedList;   // under content/, where the splash screen fetches the list
    std::string servedFolder; // under content/, where the downloader fetches pictures
    int shippedLevels;        // levels whose pictures ship with the game
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.code;
}

const Language kLanguages[] = {
    {"ru", "images/images_rus.txt", "images/", 36},     {"us", "images_en/images_en.txt", "images_us/", 6},
    {"en", "images_en/images_en.txt", "images_en/", 6}, {"au", "images_au/images_au.txt", "images_au/", 6},
    {"fr", "images_fr/images_fr.txt", "images_fr/", 6}, {"it", "images_it/images_it.txt", "images_it/", 6},
    {"de", "images_de/images_de.txt", "images_de/", 6},
};

constexpr std::size_t kMinimumLevels = 150;

std::string readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::size_t countLines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// The first letter of a word as the pool holds it: two bytes for Cyrillic and 0xC3-led letters.
std::string firstLetter(std::string_view word) {
    const auto lead = static_cast<unsigned char>(word[0]);
    return std::string(word.substr(0, lead >= 0xC0 ? 2 : 1));
}

bool fileExists(const std::string& path) {
    return std::filesystem::is_regular_file(path);
}

/// Reads one list and checks every row; returns the rows for further checks.
std::vector<WordData> readAndCheck(const std::string& path, const Language& language) {
    const std::string text = readFile(path);
    std::vector<WordData> rows(2000);
    std::vector<std::string> logged;
    stage::LogSink previous = stage::setLogSink(
        [&](stage::LogLevel, std::string_view, std::string_view message) { logged.emplace_back(message); });
    rows.resize(readWordsFile(text, poolRuleForLanguage(language.code), rows));
    stage::setLogSink(previous);

    EXPECT_TRUE(logged.empty()) << path
                                << ": the reader complained: " << (logged.empty() ? "" : logged.front());
    EXPECT_EQ(rows.size(), countLines(text)) << path << ": every line is a level";
    EXPECT_GE(rows.size(), kMinimumLevels) << path;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const WordData& row = rows[index];
        const std::string where = path + " level " + std::to_string(index + 1) + " " + row.word.str();
        EXPECT_GE(row.letterCount, 1u) << where;
        EXPECT_LE(row.letterCount, kSlotCount) << where;
        std::string ownLetters;
        for (std::size_t position = 0; position < kPoolSize; ++position) {
            EXPECT_FALSE(row.letters[position].empty()) << where << ": pool position " << position;
            if (position < row.letterCount) ownLetters += row.letters[position];
        }
        EXPECT_EQ(ownLetters, row.word) << where << ": the pool starts with the word's letters";
        const auto& pool = row.letters;
        EXPECT_NE(std::find(pool.begin(), pool.end(), firstLetter(row.word)), pool.end()) << where;
    }
    return rows;
}

/// The picture file of a row's picture name: "it" names carry no extension.
std::string pictureFile(const std::string& name, const Language& language) {
    return language.code == "it" ? name + ".jpg" : name;
}

class ContentFiles : public testing::TestWithParam<Language> {};

TEST_P(ContentFiles, ShippedAndServedListsHoldTheSamePlayableLevels) {
    const Language& language = GetParam();
    const std::string shippedPath = sourcePath("Resources/" + language.code + "/wordsUTF8.txt");
    const std::string servedPath = sourcePath("content/" + language.servedList);
    ASSERT_TRUE(fileExists(shippedPath)) << shippedPath;
    ASSERT_TRUE(fileExists(servedPath)) << servedPath;

    const std::vector<WordData> shipped = readAndCheck(shippedPath, language);
    readAndCheck(servedPath, language);
    EXPECT_TRUE(readFile(shippedPath) == readFile(servedPath))
        << "the shipped list is the served one's fallback";

    for (std::size_t index = 0; index < shipped.size(); ++index) {
        const int level = static_cast<int>(index) + 1;
        for (const auto& image : shipped[index].images) {
            const std::string name = image.str();
            const std::string file = pictureFile(name, language);
            const std::string served = sourcePath("content/" + language.servedFolder + file);
            EXPECT_TRUE(fileExists(served)) << "level " << level << ": " << served;
            if (level <= language.shippedLevels) {
                const std::string packaged = sourcePath("Resources/" + language.code + "/images/" + file);
                EXPECT_TRUE(fileExists(packaged)) << "level " << level << ": " << packaged;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ContentFiles, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.code; });

} // namespace
