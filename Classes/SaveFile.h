#pragma once
// The text of "game.save": fourteen decimal integers separated by single spaces, no line end.
// Which number is which field is the game state's business (GameManager); this file only reads and
// writes the numbers.

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

constexpr std::size_t kSaveFieldCount = 14;

/// The numbers a save file gave, in file order; only the first `count` were read.
struct SaveNumbers {
    std::array<int, kSaveFieldCount> values{};
    std::size_t count = 0;
};

/// Reads up to fourteen numbers, each after optional white space. Reading stops at the first field that
/// is not a decimal integer in the range of `int` (a damaged or short file), and after the fourteenth.
SaveNumbers readSaveNumbers(std::string_view text);

/// The numbers as "%d" each, joined by single spaces.
std::string formatSaveNumbers(std::span<const int> numbers);
