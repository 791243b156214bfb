// The game's real content, read with the game's own words-file reader: every shipped and every served
// list, for all seven languages, row by row, and every picture where the game will look for it, at the
// size and contrast the content generator promises.

#include "PictureContrast.h"
#include "TestPaths.h"
#include "WordListUpdate.h"
#include "WordsFile.h"

#include "stage/core/Log.h"
#include "stage/io/FileUtils.h"
#include "stage/io/Image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using content_checks::kContrastBound;
using content_checks::measurePictureContrast;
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

constexpr std::size_t kMinimumLevels = 300;
// A picture serves at most two levels of a list, and two levels share at most one picture: a player
// who has solved one level must not read the next one off the same pictures.
constexpr int kMostLevelsPerPicture = 2;
constexpr int kMostSharedPictures = 1;
constexpr int kPicturePixels = 512;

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
    rows.resize(readWordsFile(text, poolRuleForLanguage(language.code), rows).rows);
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

/// Every picture file name of a list's rows, each once.
std::set<std::string> pictureFilesOf(const std::vector<WordData>& rows, const Language& language) {
    std::set<std::string> files;
    for (const WordData& row : rows) {
        for (const auto& image : row.images)
            files.insert(pictureFile(image.str(), language));
    }
    return files;
}

std::vector<WordData> servedRows(const Language& language) {
    const std::string text = readFile(sourcePath("content/" + language.servedList));
    std::vector<WordData> rows(2000);
    rows.resize(readWordsFile(text, poolRuleForLanguage(language.code), rows).rows);
    return rows;
}

using LevelPictures = std::vector<std::string>;

/// Every way a list's levels break the picture rules, one line each; none for a fair list.
std::vector<std::string> pictureRuleBreaks(const std::vector<LevelPictures>& levels) {
    std::vector<std::string> breaks;
    std::map<std::string, std::vector<std::size_t>> levelsOfPicture;
    for (std::size_t level = 0; level < levels.size(); ++level) {
        const std::set<std::string> distinct(levels[level].begin(), levels[level].end());
        if (distinct.size() != levels[level].size()) {
            breaks.push_back("level " + std::to_string(level + 1) + " shows a picture twice");
        }
        for (const std::string& picture : distinct)
            levelsOfPicture[picture].push_back(level);
    }
    std::map<std::pair<std::size_t, std::size_t>, int> shared;
    for (const auto& [picture, users] : levelsOfPicture) {
        if (static_cast<int>(users.size()) > kMostLevelsPerPicture) {
            breaks.push_back(picture + " is in " + std::to_string(users.size()) + " levels");
        }
        for (std::size_t first = 0; first < users.size(); ++first) {
            for (std::size_t second = first + 1; second < users.size(); ++second) {
                ++shared[{users[first], users[second]}];
            }
        }
    }
    for (const auto& [pair, count] : shared) {
        if (count > kMostSharedPictures) {
            breaks.push_back("levels " + std::to_string(pair.first + 1) + " and " +
                             std::to_string(pair.second + 1) + " share " + std::to_string(count) +
                             " pictures");
        }
    }
    return breaks;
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

TEST_P(ContentFiles, EveryPictureIsSharpAndStandsOutFromItsBackground) {
    const Language& language = GetParam();
    const std::vector<WordData> rows = servedRows(language);
    ASSERT_FALSE(rows.empty());
    for (const std::string& file : pictureFilesOf(rows, language)) {
        const std::string path = sourcePath("content/" + language.servedFolder + file);
        const auto picture = stage::Image::decode(readFile(path), stage::ImageType::Jpeg, path);
        ASSERT_TRUE(picture) << path << " does not decode as a JPEG";
        EXPECT_EQ(picture->width(), kPicturePixels) << path;
        EXPECT_EQ(picture->height(), kPicturePixels) << path;
        const double contrast = measurePictureContrast(*picture).contrast;
        EXPECT_GE(contrast, kContrastBound) << path << " fades into its background";
    }
}

TEST_P(ContentFiles, EveryLevelHasItsOwnWordAndPicturesThatDoNotGiveAnotherAway) {
    const Language& language = GetParam();
    const std::vector<WordData> rows = servedRows(language);
    ASSERT_GE(rows.size(), kMinimumLevels);
    std::vector<LevelPictures> levels;
    std::map<std::string, std::size_t> levelOfWord;
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const auto [seen, isNew] = levelOfWord.try_emplace(rows[index].word.str(), index + 1);
        EXPECT_TRUE(isNew) << rows[index].word.str() << " is level " << seen->second << " and level "
                           << index + 1;
        LevelPictures pictures;
        for (const auto& image : rows[index].images)
            pictures.push_back(image.str());
        levels.push_back(pictures);
    }
    for (const std::string& problem : pictureRuleBreaks(levels))
        ADD_FAILURE() << language.code << ": " << problem;
}

TEST_P(ContentFiles, ShippedPicturesAreTheServedOnes) {
    const Language& language = GetParam();
    const std::vector<WordData> rows = servedRows(language);
    ASSERT_GE(rows.size(), static_cast<std::size_t>(language.shippedLevels));
    const std::vector<WordData> shippedRows(rows.begin(), rows.begin() + language.shippedLevels);
    for (const std::string& file : pictureFilesOf(shippedRows, language)) {
        const std::string packaged = sourcePath("Resources/" + language.code + "/images/" + file);
        EXPECT_TRUE(readFile(packaged) == readFile(sourcePath("content/" + language.servedFolder + file)))
            << packaged << " differs from the served picture of that name";
    }
}

TEST_P(ContentFiles, TheServedListIsOneTheGameKeepsEvenAtItsLastLevel) {
    const Language& language = GetParam();
    const std::string served = readFile(sourcePath("content/" + language.servedList));
    testing_support::ScratchFolder data;
    const std::string previousFolder = stage::FileUtils::shared().writablePath();
    stage::FileUtils::shared().setWritablePath(data.path());
    const stage::HttpResponse response{.succeeded = true, .statusCode = 200, .body = served};
    EXPECT_TRUE(keepWordList(response, language.code, static_cast<int>(servedRows(language).size())));
    EXPECT_TRUE(readFile(downloadedWordListPath(language.code)) == served);
    stage::FileUtils::shared().setWritablePath(previousFolder);
}

INSTANTIATE_TEST_SUITE_P(AllLanguages, ContentFiles, testing::ValuesIn(kLanguages),
                         [](const testing::TestParamInfo<Language>& info) { return info.param.code; });

// One picture is one file's bytes, whichever language's folder holds it.
TEST(ContentPictures, SameNameIsTheSameBytesInEveryFolder) {
    std::map<std::string, std::pair<std::string, std::string>> firstSeen; // file -> folder, bytes
    for (const Language& language : kLanguages) {
        for (const std::string& file : pictureFilesOf(servedRows(language), language)) {
            const std::string bytes = readFile(sourcePath("content/" + language.servedFolder + file));
            const auto [seen, isNew] = firstSeen.try_emplace(file, language.servedFolder, bytes);
            EXPECT_TRUE(isNew || seen->second.second == bytes)
                << file << " differs between " << seen->second.first << " and " << language.servedFolder;
        }
    }
    EXPECT_FALSE(firstSeen.empty());
}

/// A picture of the generator's shape: a flat background with a square figure in the middle.
stage::Image squareOn(stage::Image::Pixel background, stage::Image::Pixel figure, int figureSide) {
    stage::Image picture(kPicturePixels, kPicturePixels);
    const int start = (kPicturePixels - figureSide) / 2;
    for (int y = 0; y < kPicturePixels; ++y) {
        for (int x = 0; x < kPicturePixels; ++x) {
            const bool inFigure =
                x >= start && x < start + figureSide && y >= start && y < start + figureSide;
            picture.setPixel(x, y, inFigure ? figure : background);
        }
    }
    return picture;
}

// The measure tells a figure that fades from one that stands out, so the bound means something.
TEST(ContentPictures, ContrastTellsFadedFiguresFromClearOnes) {
    const stage::Image::Pixel white{255, 255, 255, 255}, paleBlue{168, 216, 234, 255},
        deepBlue{47, 93, 138, 255}, paleYellow{253, 226, 167, 255}, yellow{255, 200, 60, 255},
        black{0, 0, 0, 255};
    struct Case {
        const char* name;
        stage::Image picture;
        bool standsOut;
    };
    const Case cases[] = {
        {"white on pale blue", squareOn(paleBlue, white, 300), false},
        {"white on deep blue", squareOn(deepBlue, white, 300), true},
        {"yellow on pale yellow", squareOn(paleYellow, yellow, 300), false},
        {"black on pale yellow", squareOn(paleYellow, black, 300), true},
        {"a black speck on pale yellow", squareOn(paleYellow, black, 40), false},
        {"white on white", squareOn(white, white, 300), false},
    };
    for (const Case& row : cases) {
        const double contrast = measurePictureContrast(row.picture).contrast;
        EXPECT_EQ(contrast >= kContrastBound, row.standsOut) << row.name << ": contrast " << contrast;
    }
}

// The rules find each kind of unfair list, and pass a fair one.
TEST(ContentPictures, PictureRulesFindOverusedAndSharedPictures) {
    struct Case {
        const char* name;
        std::vector<LevelPictures> levels;
        std::vector<std::string> breaks;
    };
    const Case cases[] = {
        {"fair", {{"a", "b", "c", "d"}, {"a", "e", "f", "g"}, {"b", "e", "h", "i"}}, {}},
        {"one picture in three levels",
         {{"a", "b", "c", "d"}, {"a", "e", "f", "g"}, {"a", "h", "i", "j"}},
         {"a is in 3 levels"}},
        {"two levels sharing two pictures",
         {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}, {"i", "j", "c", "d"}},
         {"levels 1 and 3 share 2 pictures"}},
        {"a picture twice in a level", {{"a", "a", "c", "d"}}, {"level 1 shows a picture twice"}},
    };
    for (const Case& row : cases)
        EXPECT_EQ(pictureRuleBreaks(row.levels), row.breaks) << row.name;
}

} // namespace
