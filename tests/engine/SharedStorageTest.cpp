#include "stage/io/SharedStorage.h"
#include "stage/io/FileUtils.h"

#include "TestPaths.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

class SharedStorage : public ::testing::Test {
  protected:
    void SetUp() override { stage::FileUtils::shared().setWritablePath(data.path()); }
    void TearDown() override { stage::setSharedCardFolder("/mnt/sdcard"); }
    testing_support::ScratchFolder data;
    testing_support::ScratchFolder card;
};

TEST_F(SharedStorage, AWritableCardKeepsThePath) {
    stage::setSharedCardFolder(card.path() + "sdcard");
    // The folder is created after it was named, yet it counts: what matters is its presence when a
    // path is asked for.
    std::filesystem::create_directory(card.path() + "sdcard");
    EXPECT_EQ(stage::sharedStoragePath("///mnt/sdcard/screenshot.jpg"),
              card.path() + "sdcard/screenshot.jpg");
}

TEST_F(SharedStorage, WithoutACardTheFileGoesToTheWritableFolder) {
    stage::setSharedCardFolder(card.path() + "no card here");
    const std::string path = stage::sharedStoragePath("///mnt/sdcard/screenshot.jpg");
    EXPECT_EQ(path, data.path() + "sdcard/screenshot.jpg");
    // The lookup itself creates the fallback folder.
    EXPECT_TRUE(std::filesystem::is_directory(data.path() + "sdcard"));
}

TEST_F(SharedStorage, OtherPathsAreLeftAlone) {
    EXPECT_EQ(stage::sharedStoragePath("/tmp/picture.png"), "/tmp/picture.png");
    EXPECT_EQ(stage::sharedStoragePath("ru/images/cat.jpg"), "ru/images/cat.jpg");
}

} // namespace
