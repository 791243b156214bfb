// Layout text to a JSON document: numbers read the same whatever the process's locale, and faults come
// out as the JSON library's own (a number beyond a double's range is one).

#include "layout/JsonText.h"

#include "TestPaths.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using nlohmann::json;
using stage::layout::parseJsonText;

const struct {
    const char* text;
    double value;
} kNumbers[] = {
    {"0.5", 0.5},   {"0.1", 0.1},     {"-2.25e2", -225.0}, {"1E-3", 0.001}, {"12345.678", 12345.678},
    {"-0.0", -0.0}, {"2.5e+1", 25.0}, {"1e-400", 0.0},
};

void expectEveryNumberReads() {
    for (const auto& row : kNumbers) {
        SCOPED_TRACE(row.text);
        const json document = parseJsonText(std::string("{\"n\": [") + row.text + "]}");
        ASSERT_TRUE(document["n"][0].is_number_float());
        EXPECT_EQ(document["n"][0].get<double>(), row.value);
        EXPECT_EQ(std::signbit(document["n"][0].get<double>()), std::signbit(row.value));
    }
    const json integers = parseJsonText("[7, -3]");
    EXPECT_TRUE(integers[0].is_number_integer());
    EXPECT_EQ(integers, json::array({7, -3}));
}

TEST(JsonText, NumbersReadAsWritten) {
    expectEveryNumberReads();
}

/// A locale whose decimal point is a comma, made for the test (the machine need not have it), and the
/// process's numeric locale set to it while the test runs.
class CommaLocale : public testing::Test {
  protected:
    void SetUp() override {
        const std::string command =
            "localedef -i ru_RU -f UTF-8 " + folder_.path() + "ru_RU.UTF-8 2>/dev/null";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef could not make ru_RU.UTF-8";
        setenv("LOCPATH", folder_.path().c_str(), 1);
        ASSERT_NE(std::setlocale(LC_NUMERIC, "ru_RU.UTF-8"), nullptr);
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");
    }
    void TearDown() override {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }

  private:
    testing_support::ScratchFolder folder_;
};

TEST_F(CommaLocale, NumbersReadAsWrittenUnderALocaleWithADecimalComma) {
    expectEveryNumberReads();
}

TEST(JsonText, FaultsAreTheJsonLibrarysOwn) {
    for (const char* text :
         {"", "{", "{\"a\": 1,}", "[1.]", "[.5]", "[1] [2]", "{\"a\": 1e}", "[0,5]x", "[1e400]"}) {
        SCOPED_TRACE(text);
        std::string expected;
        try {
            [[maybe_unused]] const json parsed = json::parse(text);
        } catch (const json::exception& error) {
            expected = error.what();
        }
        ASSERT_FALSE(expected.empty());
        try {
            parseJsonText(text);
            ADD_FAILURE() << "no fault";
        } catch (const json::exception& error) {
            EXPECT_EQ(error.what(), expected);
        }
    }
}

} // namespace
