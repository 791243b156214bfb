// The content check measures pictures with the numbers the picture generator keeps them by. The two
// are written in two languages; if one side's numbers move alone, the check passes pictures the
// generator would refuse, or fails pictures it made.

#include "PictureContrast.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

namespace {

/// The numeric `export const NAME = value;` lines of a generator module.
std::map<std::string, double> exportedNumbers(const std::string& path) {
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    const std::string source = text.str();
    const std::regex line(R"(export const ([A-Z_]+) = ([0-9.]+);)");
    std::map<std::string, double> numbers;
    for (auto match = std::sregex_iterator(source.begin(), source.end(), line);
         match != std::sregex_iterator(); ++match) {
        numbers[(*match)[1].str()] = std::stod((*match)[2].str());
    }
    return numbers;
}

TEST(PictureContrastNumbers, AreTheGeneratorsNumbers) {
    const std::string module = testing_support::sourcePath("tools/content/lib/contrast.mjs");
    const std::map<std::string, double> generator = exportedNumbers(module);
    const std::pair<const char*, double> ours[] = {
        {"CONTRAST_BOUND", content_checks::kContrastBound},
        {"RING_PIXELS", content_checks::kRingPixels},
        {"FIGURE_DISTANCE", content_checks::kFigureDistance},
        {"FIGURE_COVERAGE", content_checks::kFigureCoverage},
    };
    for (const auto& [name, value] : ours) {
        const auto found = generator.find(name);
        ASSERT_NE(found, generator.end()) << module << " no longer names " << name;
        EXPECT_DOUBLE_EQ(found->second, value) << name;
    }
}

} // namespace
