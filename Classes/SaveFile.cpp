#include "SaveFile.h"

#include <charconv>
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
    // from_chars takes a minus sign but not a plus; a sign must be followed by a digit.
    if (i < text.size() && text[i] == '+' && i + 1 < text.size() && isDigit(text[i + 1])) ++i;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data() + i, text.data() + text.size(), value);
    if (error != std::errc()) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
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
