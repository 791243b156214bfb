#pragma once
// One row of the word table, that is one level: the answer, its letter pool and its four pictures.

#include <array>
#include <cstddef>
#include <string>

/// Tiles in the letter pool, and the most letters a word may have (one per answer slot).
constexpr std::size_t kPoolSize = 14;
constexpr std::size_t kSlotCount = 8;
constexpr std::size_t kPicturesPerLevel = 4;

struct WordData {
    /// The answer, upper-cased while reading (UTF-8).
    std::string word;
    /// The pool letters, one letter each (one byte, or two for Cyrillic and for Latin letters led by
    /// 0xC3). Positions 0 .. letterCount - 1 hold the word's own letters in order; the rest are extras.
    std::array<std::string, kPoolSize> letters;
    /// The picture file names, as written in the words file.
    std::array<std::string, kPicturesPerLevel> images;
    /// Letters of the word: 1 to 8 for every row the reader keeps.
    unsigned int letterCount = 0;
};
