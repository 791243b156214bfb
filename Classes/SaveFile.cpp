/*
 * Turns a save text into a bounded list of integers and back, with `formatSaveNumbers` writing the
 * blank-separated form that `readSaveNumbers` accepts.
 */
#include "SaveFile.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

/// One number at `text`'s front, after white space and an optional sign; consumed when read.
std::optional<int> readNumber(std::string_view& text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    const bool negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    // A failed read leaves `text` as it was, since the prefix is removed only on success.
    if (i == text.size() || !isDigit(text[i])) return std::nullopt;
    std::int64_t value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        value = value * 10 + (text[i] - '0');
        // One more than the largest int is let through so that -2147483648 can be read; the range
        // test after the sign refuses +2147483648. Stopping here also keeps long digit runs from
        // overflowing `value`.
        if (value > std::int64_t{std::numeric_limits<int>::max()} + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    text.remove_prefix(i);
    return static_cast<int>(value);
}

} // namespace

SaveNumbers readSaveNumbers(std::string_view text) {
    SaveNumbers numbers;
    while (numbers.count < kSaveFieldCount) {
        const std::optional<int> number = readNumber(text);
        // Reading ends at the first thing that is not a number: "3 7 x 9" gives a count of 2.
        if (!number) break;
        numbers.values[numbers.count++] = *number;
    }
    return numbers;
}

std::string formatSaveNumbers(std::span<const int> numbers) {
    std::string text;
    for (const int number : numbers) {
        if (!text.empty()) text += ' ';
        // The longest int, -2147483648, takes 11 characters, so the conversion always fits.
        // `to_chars` writes no terminator, hence the append by range.
        std::array<char, 16> digits;
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), number).ptr;
        text.append(digits.data(), end);
    }
    return text;
}
