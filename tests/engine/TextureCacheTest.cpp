#include "stage/render/TextureCache.h"
#include "stage/io/FileUtils.h"

#include "TestPaths.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {

using stage::TextureCache;

// The pictures stay blank, since the tests look only at their size. A failed ASSERT leaves just
// this helper, not the test that called it.
void writePng(const std::string& path, int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(IMG_SavePNG(pixels, path.c_str()), 0);
    SDL_FreeSurface(pixels);
}

class TextureCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileUtils::shared().setResourceRoot(scratch.path());
        TextureCache::shared().removeAll();
        writePng(scratch.path() + "button.png", 10, 6);
        writePng(scratch.path() + "button@2x.png", 20, 12);
        writePng(scratch.path() + "single.png", 8, 8);
    }
    void TearDown() override { TextureCache::shared().removeAll(); }
    testing_support::ScratchFolder scratch;
};

TEST_F(TextureCacheTest, DoubleScaleTakesTheDoubledFileWhenShipped) {
    struct Row {
        const char* file;
        float scale;
        int expectedWidth;
    };
    // At scale 2 button.png is answered by the 20 pixel wide @2x file. single.png has no such
    // partner, so its own 8 pixels are used.
    for (const Row& row :
         {Row{"button.png", 1.0f, 10}, Row{"button.png", 2.0f, 20}, Row{"single.png", 2.0f, 8}}) {
        auto texture = TextureCache::shared().textureForFile(row.file, row.scale);
        ASSERT_TRUE(texture) << row.file;
        EXPECT_EQ(texture->pixelWidth(), row.expectedWidth) << row.file << " at " << row.scale;
    }
}

TEST_F(TextureCacheTest, SameFileSharesOneTextureAndUnheldOnesGoOnTheNextRead) {
    auto first = TextureCache::shared().textureForFile("single.png", 1.0f);
    EXPECT_EQ(TextureCache::shared().textureForFile("single.png", 1.0f), first);
    // Letting go does not remove the entry at once, so the size is still 1.
    first.reset();
    EXPECT_EQ(TextureCache::shared().size(), 1u);
    // This read drops the unheld single.png and adds button.png, so the count stays at 1 instead
    // of reaching 2.
    auto other = TextureCache::shared().textureForFile("button.png", 1.0f);
    EXPECT_EQ(TextureCache::shared().size(), 1u) << "the unheld texture was dropped";
}

TEST_F(TextureCacheTest, MissingOrDamagedFileGivesNothing) {
    ASSERT_TRUE(stage::FileUtils::writeFileAtomically(scratch.path() + "broken.png", "not a picture"));
    EXPECT_FALSE(TextureCache::shared().textureForFile("absent.png", 1.0f));
    EXPECT_FALSE(TextureCache::shared().textureForFile("broken.png", 1.0f));
    // Failed reads leave no entry behind.
    EXPECT_EQ(TextureCache::shared().size(), 0u);
}

} // namespace
