#include "stage/io/Image.h"
#include "stage/io/FileUtils.h"

#include "LogCapture.h"
#include "TestPaths.h"

#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

using stage::Image;
using stage::ImageType;

// Four quadrants of different colours and alphas, so that rows, columns and channels are all checked.
Image quadrants() {
    // Width and height differ so that swapped axes cannot go unnoticed.
    Image image(8, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            const bool right = x >= 4, bottom = y >= 3;
            // Pixel (6, 1) lies right and top and gets {250, 30, 60, 128}; (7, 5) lies right and
            // bottom and gets {250, 200, 120, 128}.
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
    // The type is judged from the bytes, so this shows that the upper-case extension led the save
    // to real PNG data.
    EXPECT_EQ(stage::detectImageType(*bytes), ImageType::Png);

    const auto decoded = Image::decode(*bytes, ImageType::Png);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(decoded->width(), 8);
    ASSERT_EQ(decoded->height(), 6);
    // PNG is lossless, so equality is exact, alpha included. Storing premultiplied colour would
    // show here: 250 at alpha 128 becomes 125 and returns as 249.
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
    // A top right pixel with alpha 128. The expected {250, 30, 60, 255} means the colour is kept
    // as it is, not scaled or blended by the dropped alpha.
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
        // JPEG has no alpha channel, so the right-hand pixels, drawn with 128, come back as 255.
        EXPECT_EQ(got.a, 255);
    }
}

TEST_F(ImageTest, TypeIsDetectedFromTheBytesNotTheName) {
    const std::string png = *quadrants().encode(ImageType::Png);
    const std::string jpeg = *quadrants().encode(ImageType::Jpeg);
    // The cut signature holds five of PNG's eight signature bytes: a partial match must count as
    // Unknown.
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
    // The damaged PNG keeps 40 bytes. The 8-byte signature and the 25-byte header chunk end at 33,
    // so the start still looks right and the fault lies further in.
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
        // One capture serves the whole table; without the clear, the second row would count two
        // lines.
        warnings.clear();
        EXPECT_FALSE(Image::decode(row.bytes, row.expected, row.name)) << row.name;
        ASSERT_EQ(warnings.lines().size(), 1u) << row.name;
        EXPECT_NE(warnings.lines()[0].find(row.name), std::string::npos) << warnings.lines()[0];
    }
}

/// A PNG chunk: length, type, data and the CRC of type and data.
std::string pngChunk(const char* type, const std::string& data) {
    auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const std::string typed = type + data;
    const auto crc = crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    return bigEndian(static_cast<std::uint32_t>(data.size())) + typed +
           bigEndian(static_cast<std::uint32_t>(crc));
}

/// A whole, valid grey PNG of `side` x `side` black pixels: a few kilobytes that decode to side² pixels.
std::string blackPng(std::uint32_t side) {
    std::string header(13, '\0');
    for (int i = 0; i < 4; ++i)
        header[i] = header[4 + i] = static_cast<char>(side >> (24 - 8 * i));
    header[8] = 8; // bits per sample; colour type 0, grey
    z_stream zip{};
    deflateInit(&zip, Z_BEST_COMPRESSION);
    const std::string row(side + 1, '\0'); // filter byte and the row's samples
    std::string packed;
    char out[1 << 16];
    for (std::uint32_t y = 0; y <= side; ++y) {
        const bool last = y == side;
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        zip.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            zip.next_out = reinterpret_cast<Bytef*>(out);
            zip.avail_out = sizeof out;
            deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
            packed.append(out, sizeof out - zip.avail_out);
        } while (zip.avail_out == 0);
    }
    deflateEnd(&zip);
    return "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header) + pngChunk("IDAT", packed) + pngChunk("IEND", "");
}

/// A small JPEG whose frame header is made to declare `width` x `height`.
std::string jpegDeclaring(std::uint16_t width, std::uint16_t height) {
    std::string jpeg = *quadrants().encode(ImageType::Jpeg);
    const std::size_t frame = jpeg.find("\xFF\xC0");
    if (frame == std::string::npos) return {};
    const char size[] = {static_cast<char>(height >> 8), static_cast<char>(height),
                         static_cast<char>(width >> 8), static_cast<char>(width)};
    jpeg.replace(frame + 5, 4, size, 4);
    return jpeg;
}

TEST_F(ImageTest, APictureDeclaringMoreThanTheMostPixelsIsRefusedBeforeItIsDecoded) {
    const struct {
        const char* name;
        std::string bytes;
        bool decodes;
    } rows[] = {
        {"a small png", blackPng(64), true},
        {"a png bomb of 8192 x 8192", blackPng(8192), false},
        {"a jpeg of 8 x 6", jpegDeclaring(8, 6), true},
        {"a jpeg declaring 8192 x 8192", jpegDeclaring(8192, 8192), false},
        {"a jpeg declaring 4097 x 4096", jpegDeclaring(4097, 4096), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_FALSE(row.bytes.empty());
        EXPECT_LT(row.bytes.size(), 1u << 20) << "a small file";
        warnings.clear();
        const auto image = Image::decode(row.bytes, ImageType::Unknown, row.name);
        EXPECT_EQ(image.has_value(), row.decodes);
        if (row.decodes) continue;
        ASSERT_EQ(warnings.lines().size(), 1u);
        EXPECT_NE(warnings.lines()[0].find("pixels"), std::string::npos) << warnings.lines()[0];
    }
}

TEST_F(ImageTest, FailedSaveKeepsTheGoodFile) {
    const std::string path = scratch.path() + "cat.jpg";
    ASSERT_TRUE(quadrants().saveToFile(path));
    const auto good = stage::FileUtils::shared().readWholeFile(path);

    EXPECT_FALSE(Image().saveToFile(path));                           // nothing to encode
    EXPECT_FALSE(quadrants().saveToFile(scratch.path() + "cat.gif")); // no format of ours
    EXPECT_EQ(warnings.lines().size(), 2u);
    // Compares the contents, so a save that emptied the file before it failed would be caught.
    EXPECT_EQ(stage::FileUtils::shared().readWholeFile(path), good);
}

} // namespace
