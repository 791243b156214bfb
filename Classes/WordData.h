#pragma once
// One row of the word table, that is one level: the answer, its letter pool and its four pictures.

#include "ShortText.h"

#include <array>
#include <cstddef>

/// Tiles in the letter pool, and the most letters a word may have (one per answer slot).
constexpr std::size_t kPoolSize = 14;
constexpr std::size_t kSlotCount = 8;
constexpr std::size_t kPicturesPerLevel = 4;
/// The most bytes a field of the words file may have; a line with a longer one is skipped.
constexpr std::size_t kFieldBytes = 127;
/// A pool letter: one byte, or two for Cyrillic and for Latin letters led by 0xC3.
constexpr std::size_t kLetterBytes = 2;

struct WordData {
    /// The answer, upper-cased while reading (UTF-8).
    ShortText<kFieldBytes> word;
    /// The pool letters, one letter each. Positions 0 .. letterCount - 1 hold the word's own letters in
    /// order; the rest are extras.
    std::array<ShortText<kLetterBytes>, kPoolSize> letters;
    /// The picture file names, as written in the words file.
    std::array<ShortText<kFieldBytes>, kPicturesPerLevel> images;
    /// Letters of the word: 1 to 8 for every row the reader keeps.
    unsigned int letterCount = 0;
};
