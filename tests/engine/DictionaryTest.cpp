#include "stage/io/Dictionary.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using stage::Dictionary;

// Runs the work with a capture in place and returns the lines logged meanwhile, at warning level.
// The capture is local, so it ends with the call.
std::vector<std::string> warningsWhile(const std::function<void()>& work) {
    testing_support::LogCapture log(stage::LogLevel::Warning);
    work();
    return log.lines();
}

TEST(Dictionary, ReadsCyrillicAndLatinTextsFromAFile) {
    testing_support::ScratchFolder scratch;
    const std::string path = scratch.path() + "local.xml";
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before it is read. The text starts right after the opening bracket because an XML
    // declaration must be the first thing in a document.
    std::ofstream(path) << R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>$(Play)</key>
    <string>Играть</string>
    <key>$(Load failed)</key>
    <string>Ошибка загрузки &amp; повтор</string>
    <key>$(Next)</key>
    <string>Suivant élève</string>
    <key>$(Empty)</key>
    <string/>
    <key>$(Count)</key>
    <integer>3</integer>
</dict>
</plist>
)";
    const Dictionary table = Dictionary::fromFile(path);
    // Five keys are in the file, but the integer is left out. The self-closed string counts as a
    // text of length zero.
    EXPECT_EQ(table.size(), 4u);
    EXPECT_EQ(table.text("$(Play)"), "Играть");
    EXPECT_EQ(table.text("$(Load failed)"), "Ошибка загрузки & повтор");
    EXPECT_EQ(table.text("$(Next)"), "Suivant élève");
    EXPECT_EQ(table.text("$(Empty)"), "");
    EXPECT_EQ(table.text("$(Count)"), std::nullopt); // not a text
    EXPECT_EQ(table.text("$(Missing)"), std::nullopt);
}

TEST(Dictionary, BrokenDocumentsGiveAnEmptyTableAndOneLogLine) {
    // One document per level that can fail: the XML itself, the plist element, the dict inside it,
    // and no content whatever. The name doubles as the source that the warning has to mention.
    const struct {
        const char* name;
        const char* document;
    } rows[] = {
        {"not xml", "<plist><dict><key>a</key><string>b</string>"},
        {"no plist", "<dict><key>a</key><string>b</string></dict>"},
        {"no dict", "<plist><array><string>b</string></array></plist>"},
        {"empty", ""},
    };
    for (const auto& row : rows) {
        Dictionary table;
        const auto lines = warningsWhile([&] { table = Dictionary::fromXml(row.document, row.name); });
        EXPECT_TRUE(table.empty()) << row.name;
        // ASSERT rather than EXPECT: the next line reads lines[0], which must exist.
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_NE(lines[0].find(row.name), std::string::npos) << lines[0];
    }
}

TEST(Dictionary, MissingFileGivesAnEmptyTableAndOneLogLine) {
    Dictionary table;
    const auto lines = warningsWhile([&] { table = Dictionary::fromFile("/nonexistent/ru/local.xml"); });
    EXPECT_TRUE(table.empty());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent/ru/local.xml"), std::string::npos);
}

} // namespace
