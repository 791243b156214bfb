#pragma once
// The words file reader: one record per line, "word letters picture1 picture2 picture3 picture4",
// read into rows of the word table. Pool letters that the file leaves open are drawn with lrand48, in
// file order; the caller seeds the generator.
//
// Bad lines never stop a good file: a line with a field over 127 bytes, or whose word has no letter or
// more letters than there are answer slots, is skipped with one log line. A NUL byte or a line over 1023
// bytes ends the reading; the rows read before it stay.

#include "WordData.h"

#include <cstddef>
#include <span>
#include <string_view>

/// How a row's letters field becomes its pool; chosen by the language code.
enum class PoolRule {
    Cyrillic,     ///< "ru": the word's letters, then the field's two-byte letters, then random А..Я
    LatinLetters, ///< "de", "fr": the field is the pool; a letter led by 0xC3 is one letter
    LatinBytes,   ///< every other language: the field is the pool, one byte per letter
};

PoolRule poolRuleForLanguage(std::string_view language);

/// The longest line the reader reads, without its line feed; a longer one ends the reading.
constexpr std::size_t kMostLineBytes = 1023;
/// The most bytes of a words file that can matter to a table of `rows` rows: a byte-order mark and
/// that many lines of the longest kind. The reader stops before it passes them.
constexpr std::size_t mostWordsFileBytes(std::size_t rows) {
    return 3 + rows * (kMostLineBytes + 1);
}

/// How a reading went: the rows it filled, and whether it read every line of the text.
struct WordsFileReading {
    std::size_t rows = 0;
    /// Why the reading ended before the text did (a NUL byte, an over-long line, a line left over once
    /// the table was full, or when judging a skipped record); nullptr when it read the text to the end.
    const char* stoppedBy = nullptr;
    /// Record lines skipped for a field too long or a word that cannot be played.
    std::size_t skippedRecords = 0;
};

/// `Play` reads what it can and logs each line it skips; `Judge` reads quietly and stops at the first
/// record it would skip, for telling whether a text is a whole word list.
enum class WordsReadMode { Play, Judge };

/// Reads `text` (the whole file) into `rows` from row 0; a last line without a line feed is read like
/// any other. Rows past those filled are left as they were.
WordsFileReading readWordsFile(std::string_view text, PoolRule rule, std::span<WordData> rows,
                               WordsReadMode mode = WordsReadMode::Play);
