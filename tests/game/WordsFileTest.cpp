#include "WordsFile.h"
#include "GameStateFixture.h"
#include "UpperCase.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using G = GameManager;

class WordsFile : public testing_support::GameStateTest {};

// `upper` is the exact byte result expected, including for input that is not a letter or is cut
// off in the middle of one.
struct UpperCaseCase {
    const char* name;
    std::string text;
    std::string upper;
};

// The range is split in two because the bytes differ. а..п are D0 B0..BF and only the second byte
// drops by 0x20; р..я are D1 80..8F and become D0 A0..AF, so the first byte changes as well. A
// first byte with nothing after it is left as it is.
TEST(UpperCase, CyrillicPairsBecomeCapitals) {
    const UpperCaseCase rows[] = {
        {"а..п", "абвгдежзийклмноп", "АБВГДЕЖЗИЙКЛМНОП"},
        {"р..я", "рстуфхцчшщъыьэюя", "РСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"capitals stay", "КОТ", "КОТ"},
        {"lone last byte untouched", "к\xD1", "К\xD1"},
        {"empty", "", ""},
    };
    for (const UpperCaseCase& row : rows) {
        std::string text = row.text;
        // The conversion works in place on a terminated buffer and returns its length in bytes,
        // not letters: 6 for "КОТ", 0 for the empty text.
        EXPECT_EQ(toUpperCase(text.data()), static_cast<int>(row.text.size())) << row.name;
        EXPECT_EQ(text, row.upper) << row.name;
    }
}

// A byte above 'Z' drops by 0x20: 'c' 0x63 becomes 0x43, and '{' 0x7B becomes '[' 0x5B. The byte
// C3 itself stays and the one after it is lowered if it is a small letter's: é is C3 A9 and
// becomes C3 89, ÿ is C3 BF and becomes C3 9F.
TEST(UpperCase, LatinLettersAndTheC3BlockBecomeCapitals) {
    const UpperCaseCase rows[] = {
        {"ascii", "cat", "CAT"},
        {"capitals and digits stay", "CAT-9", "CAT-9"},
        {"c3 small letters", "caféàÿ", "CAFÉÀ\xC3\x9F"},
        {"c3 capitals stay", "ÉÀ", "ÉÀ"},
        {"other bytes above Z are lowered too", "{~", "[^"},
        {"lone c3 at the end", "a\xC3", "A\xC3"},
    };
    for (const UpperCaseCase& row : rows) {
        std::string text = row.text;
        EXPECT_EQ(toUpperCaseC(text.data()), static_cast<int>(row.text.size())) << row.name;
        EXPECT_EQ(text, row.upper) << row.name;
    }
}

// D0 90..AF are the bytes of А to Я; Ё is D0 81 and does not count. Without the casts a signed
// char would hold 0xD0 as a negative number and never match.
bool isCyrillicCapital(std::string_view letter) {
    return letter.size() == 2 && static_cast<unsigned char>(letter[0]) == 0xD0 &&
           static_cast<unsigned char>(letter[1]) >= 0x90 && static_cast<unsigned char>(letter[1]) <= 0xAF;
}
// 'Z' is left out: a filler of that letter fails the test.
bool isLatinFiller(std::string_view letter) {
    return letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Y';
}

// `letterCount` counts letters, so КОТ has 3 although it takes 6 bytes. An empty `firstPicture`
// means that the picture is not checked.
struct ExpectedRow {
    std::string word;
    unsigned int letterCount;
    std::vector<std::string> letters; // the pool's fixed start; the positions after it are random fillers
    std::string firstPicture = "";
};

// `rows` lists every row the text must give, since its size is compared with the number of words
// loaded.
struct WordsCase {
    const char* name;
    const char* language;
    std::string text;
    std::vector<ExpectedRow> rows;
};

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

/// A record line padded with blanks to exactly `bytes` bytes before its line feed.
std::string paddedLine(const std::string& record, std::size_t bytes) {
    // `record` must not be longer than `bytes`: the unsigned difference would wrap to a huge
    // count.
    return record + std::string(bytes - record.size(), ' ') + "\n";
}

TEST_F(WordsFile, EachLanguageBuildsItsPools) {
    const std::string nineLetters = "абвгдежзи";
    const WordsCase cases[] = {
        {"russian word and letters",
         "ru",
         "кот абв p1 p2 p3 p4\n",
         {{"КОТ", 3, {"К", "О", "Т", "А", "Б", "В"}, "p1"}}},
        {"russian star", "ru", "кот * p1 p2 p3 p4\n", {{"КОТ", 3, {"К", "О", "Т"}}}},
        {"russian over fourteen letters is cut",
         "ru",
         "абвгдежз ийклмнопрс p1 p2 p3 p4\n",
         {{"АБВГДЕЖЗ", 8, {"А", "Б", "В", "Г", "Д", "Е", "Ж", "З", "И", "Й", "К", "Л", "М", "Н"}}}},
        {"french two-byte letter",
         "fr",
         "café cafébdghijklmno p1 p2 p3 p4\n",
         {{"CAFÉ", 4, {"C", "A", "F", "É", "B", "D", "G", "H", "I", "J", "K", "L", "M", "N"}}}},
        {"french short field gets fillers",
         "fr",
         "été étéx p1 p2 p3 p4\n",
         {{"ÉTÉ", 3, {"É", "T", "É", "X"}}}},
        {"english short field",
         "en",
         "cat catxyz p1 p2 p3 p4\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}}},
        {"english long field takes fourteen bytes",
         "us",
         "cat catxyzbdefghijkl p1 p2 p3 p4\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z", "B", "D", "E", "F", "G", "H", "I", "J"}}}},
        {"english star keeps the word's letters", "au", "dog * p1 p2 p3 p4\n", {{"DOG", 3, {"D", "O", "G"}}}},
        {"byte-order mark",
         "en",
         "\xEF\xBB\xBF"
         "cat catxyz p1 p2 p3 p4\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}}},
        {"last line without line feed is read like the others",
         "en",
         "cat catxyz p1 p2 p3 p4\ndog dogxyz p1 p2 p3 p4",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}, {"DOG", 3, {"D", "O", "G", "X", "Y", "Z"}}}},
        {"a NUL ends the reading",
         "en",
         std::string("cat catxyz p1 p2 p3 p4\n\0dog dogxyz p1 p2 p3 p4\n", 47),
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}}},
        {"gif lines and short lines add no row",
         "en",
         "cat catxyz a.gif p2 p3 p4\nabc\n\n  \ndog dogxyz p1 p2 p3 p4\n",
         {{"DOG", 3, {"D", "O", "G", "X", "Y", "Z"}}}},
        {"carriage return ends the last field",
         "en",
         "cat catxyz p1 p2 p3 p4\r\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}, "p1"}}},
        {"missing fields keep the earlier line's",
         "en",
         "cat catxyz p1 p2 p3 p4\nzebra\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}, {"ZEBRA", 5, {"C", "A", "T", "X", "Y", "Z"}, "p1"}}},
        {"field of 127 bytes is read, of 128 skipped",
         "en",
         "cat catxyz " + repeated('p', 127) + " p2 p3 p4\ndog dogxyz " + repeated('q', 128) + " p2 p3 p4\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}, repeated('p', 127)}}},
        {"line of 1023 bytes is read, of 1024 ends the reading",
         "en",
         paddedLine("cat catxyz p1 p2 p3 p4", 1023) + paddedLine("dog dogxyz p1 p2 p3 p4", 1024) +
             "owl owlxyz p1 p2 p3 p4\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}}},
        {"nine-letter words and words without letters are skipped",
         "ru",
         nineLetters + " * p1 p2 p3 p4\nx * p1 p2 p3 p4\nкот * p1 p2 p3 p4\n",
         {{"КОТ", 3, {"К", "О", "Т"}}}},
        {"nine-letter latin word is skipped",
         "en",
         "elephants elephantsxyz p1 p2 p3 p4\ncat catxyz p1 p2 p3 p4\n",
         {{"CAT", 3, {"C", "A", "T", "X", "Y", "Z"}}}},
    };
    for (const WordsCase& c : cases) {
        SCOPED_TRACE(c.name);
        loadWords(c.language, c.text);
        ASSERT_EQ(G::wordsLoaded, static_cast<int>(c.rows.size()));
        const bool cyrillic = std::string(c.language) == "ru";
        for (std::size_t r = 0; r < c.rows.size(); ++r) {
            const WordData& row = game().words[r];
            const ExpectedRow& expected = c.rows[r];
            EXPECT_EQ(row.word, expected.word);
            EXPECT_EQ(row.letterCount, expected.letterCount);
            for (std::size_t i = 0; i < kPoolSize; ++i) {
                if (i < expected.letters.size())
                    EXPECT_EQ(row.letters[i], expected.letters[i]) << "position " << i;
                else
                    EXPECT_TRUE(cyrillic ? isCyrillicCapital(row.letters[i]) : isLatinFiller(row.letters[i]))
                        << "position " << i << " holds " << row.letters[i];
            }
            if (!expected.firstPicture.empty()) {
                EXPECT_EQ(row.images[0], expected.firstPicture);
            }
        }
    }
}

// Counts the draws through the generator's sequence: from the same seed, the number that follows
// the reading must equal the one that follows `draws` plain draws. A filler drawn too many or too
// few shifts the sequence. The second English line has sixteen letters in its field, leaves
// nothing open and draws nothing.
TEST_F(WordsFile, FillersAreDrawnOnePerOpenPositionInFileOrder) {
    // кот/абв leaves 8 positions open, кот/* 11, cat/catxyz 8: 27 draws in all.
    const struct {
        const char* language;
        const char* text;
        int draws;
    } rows[] = {{"ru", "кот абв p1 p2 p3 p4\nкот * p1 p2 p3 p4\n", 19},
                {"en", "cat catxyz p1 p2 p3 p4\ncat catxyzbdefghijkl p1 p2 p3 p4\n", 8}};
    for (const auto& row : rows) {
        // One row for each of the two lines in the text.
        std::vector<WordData> table(2);
        srand48(99);
        readWordsFile(row.text, poolRuleForLanguage(row.language), table);
        const long afterReading = lrand48();
        srand48(99);
        for (int i = 0; i < row.draws; ++i)
            lrand48();
        EXPECT_EQ(afterReading, lrand48()) << row.language;
    }
}

// One record more than the 2000 rows. The last row holds record p1999, so p2000 is dropped and
// does not overwrite anything.
TEST_F(WordsFile, ReadingStopsWhenTheTableIsFull) {
    std::string text;
    for (int i = 0; i < 2001; ++i)
        text += "cat catxyzbdefghijkl p" + std::to_string(i) + " p2 p3 p4\n";
    loadWords("en", text);
    EXPECT_EQ(G::wordsLoaded, 2000);
    EXPECT_EQ(game().words[1999].images[0], "p1999");
}

TEST_F(WordsFile, DownloadedFileWinsOverTheShippedOneAndNoFileKeepsTheTable) {
    // A count that no file produced, so that finding it again proves the load left it alone.
    G::wordsLoaded = 5;
    std::strcpy(game().language, "xx"); // no file of either kind
    game().loadWordsData();
    EXPECT_EQ(G::wordsLoaded, 5);

    loadWords("en", "owl owlxyzbdefghijk p1 p2 p3 p4\n");
    // The count goes from 5 to 1: a load replaces the earlier number and does not add to it.
    EXPECT_EQ(G::wordsLoaded, 1);
    EXPECT_EQ(game().words[0].word, "OWL");
}

TEST_F(WordsFile, RowsAreFoundByLevel) {
    for (int i = 0; i < 6; ++i)
        game().words[i].word = "W" + std::to_string(i);
    const struct {
        int level;
        std::string current;
        std::string correct;
    } rows[] = {{1, "W0", "W0"}, {0, "W0", "W0"}, {5, "W4", "W4"}, {-3, "", ""}, {2001, "", ""}};
    for (const auto& row : rows) {
        G::level = row.level;
        EXPECT_EQ(game().getCurrentWord().word, row.current) << "level " << row.level;
        EXPECT_EQ(game().getCorrectWord().word, row.correct) << "level " << row.level;
    }
    EXPECT_EQ(game().getWordForLevel(3).word, "W2");
    EXPECT_EQ(game().getWordForLevel(0).word, "W0") << "a saved level 0 plays the first row";
}

} // namespace
