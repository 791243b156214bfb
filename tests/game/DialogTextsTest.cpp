// Every key text that the hint and store layouts carry has its entry in all seven localisation tables.
// (The rate-us dialog asks for its keys by name in the code; the shipped-art test covers those.)

#include "TestPaths.h"

#include <stage/io/Dictionary.h>
#include <stage/io/FileUtils.h>

#include <gtest/gtest.h>

#include <regex>

namespace {

TEST(DialogTexts, EveryKeyOfTheDialogLayoutsIsInEveryTable) {
    for (const char* layout :
         {"stageboard/Lexiview/HintDialogLayer01.stgb", "stageboard/Lexiview/StoreDialogLayer01.stgb"}) {
        const std::optional<std::string> text =
            stage::FileUtils::shared().readWholeFile(testing_support::resourcesPath() + layout);
        ASSERT_TRUE(text) << layout;
        const std::regex key(R"re(\$\([^)"]+\))re");
        int keys = 0;
        for (auto found = std::sregex_iterator(text->begin(), text->end(), key);
             found != std::sregex_iterator(); ++found, ++keys) {
            for (const char* language : {"ru", "us", "en", "au", "fr", "it", "de"}) {
                const auto table =
                    stage::Dictionary::fromFile(testing_support::resourcesPath() + language + "/local.xml");
                EXPECT_TRUE(table.text(found->str())) << layout << ": " << found->str() << " in " << language;
            }
        }
        EXPECT_GT(keys, 0) << layout;
    }
}

} // namespace
