#include "stage/io/FileUtils.h"

#include "TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using stage::FileUtils;

TEST(FileUtils, WritablePathAlwaysEndsInASeparatorAndExists) {
    testing_support::ScratchFolder scratch;
    const std::string folder = scratch.path() + "data";
    // The folder is given without a trailing slash and the test has not created it, so the call
    // has to do both.
    FileUtils::shared().setWritablePath(folder);
    EXPECT_EQ(FileUtils::shared().writablePath(), folder + "/");
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST(FileUtils, RelativePathsAreResourcesAbsolutePathsStayAsTheyAre) {
    FileUtils::shared().setResourceRoot("/opt/game/Resources");
    EXPECT_EQ(FileUtils::shared().fullPath("sounds/click.mp3"), "/opt/game/Resources/sounds/click.mp3");
    EXPECT_EQ(FileUtils::shared().fullPath("/tmp/x"), "/tmp/x");
}

TEST(FileUtils, AtomicWriteReplacesTheFileWholeAndLeavesNoTemporary) {
    testing_support::ScratchFolder scratch;
    const std::string path = scratch.path() + "game.save";
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "old"));
    // The length is passed because the text holds a zero byte: 3 + 1 + 5 = 9. Built from the bare
    // literal, the string would stop at "new".
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, std::string("new\0bytes", 9)));
    EXPECT_EQ(FileUtils::shared().readWholeFile(path), std::string("new\0bytes", 9));
    int entries = 0;
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(scratch.path()))
        ++entries;
    // Only game.save may be there; a temporary left by either write would raise the count.
    EXPECT_EQ(entries, 1);
}

TEST(FileUtils, FailedAtomicWriteKeepsTheOldFile) {
    testing_support::ScratchFolder scratch;
    const std::string path = scratch.path() + "game.save";
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, "old"));
    // The parent folder does not exist, and the write reports that with false instead of creating
    // it.
    EXPECT_FALSE(FileUtils::writeFileAtomically(scratch.path() + "missing/game.save", "new"));
    EXPECT_EQ(FileUtils::shared().readWholeFile(path), "old");
    EXPECT_FALSE(FileUtils::shared().readWholeFile(scratch.path() + "missing/game.save").has_value());
}

TEST(FileUtils, LeftoverTemporariesOfAFileGoAndNothingElse) {
    testing_support::ScratchFolder scratch;
    const std::string save = scratch.path() + "game.save";
    ASSERT_TRUE(FileUtils::writeFileAtomically(save, "1 0 0 7"));
    // A name goes only if it is the save's own name, then .tmp, then exactly six more characters.
    // With none or seven after .tmp, or another file's name in front, the file stays.
    const struct {
        const char* name;
        bool removed;
    } files[] = {{"game.save.tmpAb12Cd", true},   {"game.save.tmpZZZZZZ", true}, {"game.save.tmp", false},
                 {"game.save.tmpAb12Cde", false}, {"cat.jpg.tmpAb12Cd", false},  {"game.save.bak", false}};
    for (const auto& file : files)
        ASSERT_TRUE(FileUtils::writeFileAtomically(scratch.path() + file.name, "x"));
    FileUtils::removeLeftoverTemporaries(save);
    EXPECT_EQ(FileUtils::shared().readWholeFile(save), "1 0 0 7");
    for (const auto& file : files)
        EXPECT_EQ(std::filesystem::exists(scratch.path() + file.name), !file.removed) << file.name;
}

TEST(FileUtils, ReadsWholeFilesOfAnySizeAndRefusesFolders) {
    testing_support::ScratchFolder scratch;
    // 4097 is one byte more than 4096, so a reader that stopped after a single block of that size
    // would fail here.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {{"empty", ""},
                 {"one byte", "x"},
                 {"a page and one", std::string(4097, 'p')},
                 {"a word list", std::string(160'000, 'w')}};
    for (const auto& file : files) {
        const std::string path = scratch.path() + file.name;
        ASSERT_TRUE(FileUtils::writeFileAtomically(path, file.bytes));
        EXPECT_EQ(FileUtils::shared().readWholeFile(path), file.bytes) << file.name;
    }
    // The kernel's own files tell no size but have bytes all the same.
    const std::optional<std::string> status = FileUtils::shared().readWholeFile("/proc/self/status");
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(status->find("VmRSS"), std::string::npos);
    EXPECT_FALSE(FileUtils::shared().readWholeFile(scratch.path()).has_value()) << "a folder is no file";
}

TEST(FileUtils, AReadWithACapStopsAtItWhateverTheFileHolds) {
    testing_support::ScratchFolder scratch;
    const std::string path = scratch.path() + "list.txt";
    FileUtils::writeFileAtomically(path, std::string(100000, 'w'));
    const struct {
        std::size_t cap;
        std::size_t read;
    } rows[] = {{10, 10}, {99999, 99999}, {100000, 100000}, {1 << 20, 100000}};
    for (const auto& row : rows)
        EXPECT_EQ(FileUtils::shared().readWholeFile(path, row.cap).value_or("").size(), row.read) << row.cap;
    // A file without an end, as a device or a pipe can be, is read up to the cap too.
    const auto endless = FileUtils::shared().readWholeFile("/dev/zero", 1 << 20);
    ASSERT_TRUE(endless.has_value());
    EXPECT_EQ(endless->size(), std::size_t{1} << 20);
}

} // namespace
