// The shipped art kit as the game reads it: localisation tables, splash and menu pictures, UI images
// in both content scales, the sound effects and the label font's coverage of every shipped text.

#include "stage/io/Dictionary.h"
#include "stage/io/FileUtils.h"
#include "stage/io/Image.h"
#include "stage/nodes/Label.h"

#include "TestPaths.h"
#include "UpperCase.h"

#include <SDL_ttf.h>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::resourcesPath;
using testing_support::sourcePath;

// Each name is also a folder under the resources. A language added here must bring its own
// local.xml with exactly the keys of kKeys, and all its menu pictures.
const std::vector<std::string> kLanguages = {"ru", "us", "en", "au", "fr", "it", "de"};

// Keys the game's code asks for by name, and the layout texts its screens localise.
const std::vector<std::string> kKeys = {
    "50_lvl_completed",
    "lvl_bonus",
    "if_u_like",
    "rate_us",
    "btn_rate",
    "$(Load failed)",
    "$(Loading)",
    "$(Play)",
    "$(Hints)",
    "$(Remove letters)",
    "$(Remove letters text)",
    "$(Reveal letter)",
    "$(Reveal letter text)",
    "$(Free coins)",
    "$(Free coins text)",
    "$(Get coins)",
    "$(Coin store)",
    "$(Ask friends)",
    "$(Ask friends text)",
    "$(Well done)",
    "$(Score)",
    "$(Coins)",
    "$(Collect)",
    "load_progress",
    "money_1000_name",
    "money_1000_text",
    "money_3600_name",
    "money_3600_text",
    "money_6500_name",
    "money_6500_text",
    "money_15000_name",
    "money_15000_text",
    "money_40000_name",
    "money_40000_text",
};

const std::vector<std::string> kSounds = {"click", "game", "right", "wrong", "hint",  "set",   "erase",
                                          "empty", "win",  "star1", "star2", "star3", "star4", "sticker"};

constexpr int kMenuPictureCount = 4;

// Reads the file again on every call, so no test sees a table that another one has changed.
stage::Dictionary tableFor(const std::string& language) {
    return stage::Dictionary::fromFile(resourcesPath() + language + "/local.xml");
}

// Expects valid UTF-8: the lead byte alone gives the length of a sequence, and the bytes after it
// are not checked to be continuation bytes.
std::vector<char32_t> codePoints(const std::string& text) {
    std::vector<char32_t> points;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // The mask drops the length bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four. Ж is D0 96: 0xD0 & 0x1F is 0x10, and shifting it by six and adding 0x16
        // gives U+0416.
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        // The second condition stops a sequence cut off at the end of the text from reading past
        // it.
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        points.push_back(point);
        i += length;
    }
    return points;
}

TEST(ShippedArt, EveryLanguageTableHoldsEveryKey) {
    for (const auto& language : kLanguages) {
        SCOPED_TRACE(language);
        const auto table = tableFor(language);
        // With equal sizes and every key found below, the table holds these keys and no others. A
        // mismatch does not end the test, so the loop can still name the missing key.
        EXPECT_EQ(table.size(), kKeys.size()) << "a key the game never asks for, or one missing";
        for (const auto& key : kKeys) {
            const auto text = table.text(key);
            ASSERT_TRUE(text.has_value()) << key;
            EXPECT_FALSE(text->empty()) << key;
            EXPECT_NE(*text, key) << "untranslated " << key;
        }
        // The rate-us dialog writes the level number over the first "50".
        EXPECT_NE(table.text("50_lvl_completed")->find("50"), std::string::npos);
    }
}

TEST(ShippedArt, TablesAreInTheirLanguage) {
    struct Row {
        std::string language, key, text;
    };
    const std::vector<Row> rows = {
        {"ru", "btn_rate", "Оценить"},        {"en", "btn_rate", "Rate"},
        {"fr", "$(Play)", "JOUER"},           {"it", "$(Play)", "GIOCA"},
        {"de", "$(Play)", "SPIELEN"},         {"us", "50_lvl_completed", "Level 50 completed!"},
        {"au", "rate_us", "please rate us!"}, {"de", "50_lvl_completed", "Level 50 geschafft!"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(tableFor(row.language).text(row.key), row.text) << row.language << " " << row.key;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

/// A word list as read and as the game shows it, upper-cased by its language's rule.
std::string wordsAsShown(std::string words, bool russian) {
    std::string shown = words;
    russian ? toUpperCase(shown.data(), shown.size()) : toUpperCaseC(shown.data(), shown.size());
    return words + shown;
}

/// Every language table whole, and every word list that ships or is served.
std::string everyShippedText() {
    std::string everything = "0123456789+-$.,:;!?%…";
    for (const auto& language : kLanguages) {
        everything += fileText(resourcesPath() + language + "/local.xml");
        everything += wordsAsShown(fileText(resourcesPath() + language + "/wordsUTF8.txt"), language == "ru");
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(sourcePath("content"))) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() == ".txt" && name.starts_with("images"))
            everything += wordsAsShown(fileText(entry.path()), name == "images_rus.txt");
    }
    return everything;
}

TEST(ShippedArt, LabelFontDrawsEveryShippedText) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont((resourcesPath() + stage::Label::kDefaultFontFile).c_str(), 20);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::set<char32_t> missing;
    for (char32_t point : codePoints(everyShippedText()))
        if (point >= 0x20 && !TTF_GlyphIsProvided32(font, point)) missing.insert(point);
    for (char32_t point : missing)
        ADD_FAILURE() << "no glyph for U+" << std::hex << std::uint32_t(point);
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(ShippedArt, SplashPicturesFitTheirContentScale) {
    const auto single = stage::Image::fromFile(resourcesPath() + "Default.png");
    const auto twice = stage::Image::fromFile(resourcesPath() + "Default@2x.png");
    ASSERT_TRUE(single && twice);
    EXPECT_EQ(single->width(), 320);
    EXPECT_EQ(single->height(), 480);
    EXPECT_EQ(twice->width(), 640);
    EXPECT_EQ(twice->height(), 960);
}

TEST(ShippedArt, EveryLanguageHasItsSquareMenuPictures) {
    for (const auto& language : kLanguages)
        for (int number = 1; number <= kMenuPictureCount; ++number) {
            const std::string path =
                resourcesPath() + language + "/MainMenuImage" + std::to_string(number) + ".jpg";
            const auto picture = stage::Image::fromFile(path);
            ASSERT_TRUE(picture) << path;
            EXPECT_EQ(picture->width(), picture->height()) << path;
        }
}

TEST(ShippedArt, EveryInterfaceImageHasATwiceAsLargeTwin) {
    int pairs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resourcesPath() + "ui")) {
        const std::string name = entry.path().filename().string();
        // The walk starts from the single-scale files. An @2x file is skipped here because it is
        // read as the twin of its base picture.
        if (name.size() < 4 || name.ends_with("@2x.png") || !name.ends_with(".png")) continue;
        const std::string base = entry.path().string();
        const auto single = stage::Image::fromFile(base);
        const auto twice = stage::Image::fromFile(base.substr(0, base.size() - 4) + "@2x.png");
        ASSERT_TRUE(single) << name;
        ASSERT_TRUE(twice) << name << " has no @2x twin";
        EXPECT_EQ(twice->width(), 2 * single->width()) << name;
        EXPECT_EQ(twice->height(), 2 * single->height()) << name;
        ++pairs;
    }
    // Without a lower bound the test would pass on an empty folder, where the loop checks nothing.
    EXPECT_GT(pairs, 60);
}

TEST(ShippedArt, EverySoundEffectIsAnMp3) {
    for (const auto& name : kSounds) {
        const auto bytes =
            stage::FileUtils::shared().readWholeFile(resourcesPath() + "sounds/" + name + ".mp3");
        ASSERT_TRUE(bytes) << name;
        ASSERT_GT(bytes->size(), 400u) << name;
        const bool tagged = bytes->starts_with("ID3");
        const bool frame = static_cast<unsigned char>((*bytes)[0]) == 0xFF &&
                           (static_cast<unsigned char>((*bytes)[1]) & 0xE0) == 0xE0;
        EXPECT_TRUE(tagged || frame) << name;
    }
}

} // namespace
