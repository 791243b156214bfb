#include "stage/io/Image.h"
#include "stage/io/FileUtils.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using stage::Image;
using stage::ImageType;

// Four quadrants of different colours and alphas, so that rows, columns and channels are all checked.
Image quadrants() {
    Image image(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool right = x >= 4, bottom = y >= 3;
            image.setPixel(x, y,
                           {static_cast<std::uint8_t>(right ? 250 : 10),
                            static_cast<std::uint8_t>(bottom ? 200 : 30),
                            static_cast<std::uint8_t>(right && bottom ? 120 : 60),
                            static_cast<std::uint8_t>(right ? 128 : 255)});
        }
    return image;
}

class ImageTest : public testing::Test {
  protected:
    testing_support::ScratchFolder scratch;
    testing_support::LogCapture warnings{stage::LogLevel::Warning};
};

TEST_F(ImageTest, PngRoundTripKeepsEveryPixel) {
    const Image original = quadrants();
    const std::string path = scratch.path() + "picture.PNG";
    ASSERT_TRUE(original.saveToFile(path));
    const auto bytes = stage::FileUtils::shared().readWholeFile(path);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(stage::detectImageType(*bytes), ImageType::Png);

    const auto decoded = Image::decode(*bytes, ImageType::Png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 8);
    ASSERT_EQ(decoded->height(), 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(decoded->pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST_F(ImageTest, RgbOnlyPngDropsTheAlphaChannel) {
    const Image original = quadrants();
    const std::string path = scratch.path() + "picture.png";
    ASSERT_TRUE(original.saveToFile(path, {.rgbOnly = true}));
    const auto decoded = Image::fromFile(path);
    ASSERT_TRUE(decoded);
    const Image::Pixel translucent = original.pixel(6, 1);
    EXPECT_EQ(decoded->pixel(6, 1), (Image::Pixel{translucent.r, translucent.g, translucent.b, 255}));
}

TEST_F(ImageTest, JpegRoundTripIsCloseAndOpaque) {
    const Image original = quadrants();
    const std::string path = scratch.path() + "cat.jpg";
    ASSERT_TRUE(original.saveToFile(path, {.jpegQuality = 95}));
    const auto decoded = Image::fromFile(path);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(stage::detectImageType(*stage::FileUtils::shared().readWholeFile(path)), ImageType::Jpeg);
    // Away from the quadrant borders, lossy coding stays near the original colour.
    for (auto [x, y] : {std::pair{0, 0}, {7, 0}, {0, 5}, {7, 5}}) {
        const Image::Pixel want = original.pixel(x, y), got = decoded->pixel(x, y);
        EXPECT_NEAR(got.r, want.r, 24) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 24) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 24) << x << "," << y;
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(ImageTest, TypeIsDetectedFromTheBytesNotTheName) {
    const std::string png = *quadrants().encode(ImageType::Png);
    const std::string jpeg = *quadrants().encode(ImageType::Jpeg);
    const struct {
        const char* name;
        std::string bytes;
        ImageType type;
    } rows[] = {
        {"png", png, ImageType::Png},
        {"jpeg", jpeg, ImageType::Jpeg},
        {"html error page", "<html>404</html>", ImageType::Unknown},
        {"empty", "", ImageType::Unknown},
        {"cut png signature", png.substr(0, 5), ImageType::Unknown},
    };
    for (const auto& row : rows)
        EXPECT_EQ(stage::detectImageType(row.bytes), row.type) << row.name;
}

TEST_F(ImageTest, WrongOrDamagedBytesDecodeToNothingWithOneLogLine) {
    const std::string png = *quadrants().encode(ImageType::Png);
    const std::string jpeg = *quadrants().encode(ImageType::Jpeg);
    const struct {
        const char* name;
        std::string bytes;
        ImageType expected;
    } rows[] = {
        {"png posing as jpeg", png, ImageType::Jpeg},
        {"text", "not found", ImageType::Unknown},
        {"jpeg cut after its header", jpeg.substr(0, 20), ImageType::Jpeg},
        {"png with a damaged body", png.substr(0, 40) + std::string(64, 'x'), ImageType::Png},
    };
    for (const auto& row : rows) {
        warnings.clear();
        EXPECT_FALSE(Image::decode(row.bytes, row.expected, row.name)) << row.name;
        ASSERT_EQ(warnings.lines().size(), 1u) << row.name;
        EXPECT_NE(warnings.lines()[0].find(row.name), std::string::npos) << warnings.lines()[0];
    }
}

TEST_F(ImageTest, FailedSaveKeepsTheGoodFile) {
    const std::string path = scratch.path() + "cat.jpg";
    ASSERT_TRUE(quadrants().saveToFile(path));
    const auto good = stage::FileUtils::shared().readWholeFile(path);

    EXPECT_FALSE(Image().saveToFile(path));                           // nothing to encode
    EXPECT_FALSE(quadrants().saveToFile(scratch.path() + "cat.gif")); // no format of ours
    EXPECT_EQ(warnings.lines().size(), 2u);
    EXPECT_EQ(stage::FileUtils::shared().readWholeFile(path), good);
}

} // namespace
