// The save file's numbers as text: what each field may look like, and where the reading stops.

#include "SaveFile.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

std::vector<int> numbersIn(std::string_view text) {
    const SaveNumbers numbers = readSaveNumbers(text);
    return {numbers.values.begin(), numbers.values.begin() + static_cast<std::ptrdiff_t>(numbers.count)};
}

TEST(SaveNumbers, EachFieldIsADecimalIntAfterBlanksAndTheFirstOtherFieldEndsTheReading) {
    const struct {
        const char* name;
        std::string_view text;
        std::vector<int> read;
    } rows[] = {
        {"single spaces", "1 0 500", {1, 0, 500}},
        {"every kind of blank", " \t1\n\v2\f\r3", {1, 2, 3}},
        {"signs", "-4 +5 -0 +0", {-4, 5, 0, 0}},
        {"leading zeros", "007 -010", {7, -10}},
        {"the ends of int", "2147483647 -2147483648", {2147483647, -2147483648}},
        {"one past the largest int", "1 2147483648 3", {1}},
        {"one past the smallest int", "1 -2147483649 3", {1}},
        {"a sign without digits", "1 + 2", {1}},
        {"two signs", "1 +-2 3", {1}},
        {"a minus then a plus", "1 -+2 3", {1}},
        {"a letter", "1 x 3", {1}},
        {"a letter straight after a number", "12x 3", {12}},
        {"a decimal point", "1 2.5 3", {1, 2}},
        {"nothing", "", {}},
        {"only blanks", "  \n", {}},
        {"fifteen numbers",
         "1 2 3 4 5 6 7 8 9 10 11 12 13 14 15",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(numbersIn(row.text), row.read);
    }
}

TEST(SaveNumbers, WrittenNumbersReadBackTheSame) {
    const std::vector<int> rows[] = {{}, {0}, {1, -1, 2147483647, -2147483647 - 1, 500}};
    for (const std::vector<int>& numbers : rows)
        EXPECT_EQ(numbersIn(formatSaveNumbers(numbers)), numbers);
}

} // namespace
