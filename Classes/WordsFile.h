#pragma once
// The words file reader: one record per line, "word letters picture1 picture2 picture3 picture4",
// read into rows of the word table. Pool letters that the file leaves open are drawn with lrand48, in
// file order; the caller seeds the generator.
//
// Bad lines never stop a good file: a line with a field over 127 bytes, or whose word has no letter or
// more letters than there are answer slots, is skipped with one log line. A line over 1023 bytes ends the
// reading; the rows read before it stay.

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

/// Reads `text` (the whole file) into `rows` from row 0 and returns the number of rows filled.
/// Rows past that number are left as they were.
std::size_t readWordsFile(std::string_view text, PoolRule rule, std::span<WordData> rows);
