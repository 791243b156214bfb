// A kept picture's rows as runs to leave out, copy or blend: how a row splits, and that painting by runs
// lands the very pixels of blending the whole picture, through holes, soft edges and clips.

#include "render/PixelRuns.h"
#include "render/DrawList.h"
#include "render/KeptPictures.h"
#include "render/PixelCanvas.h"
#include "render/PixmanImages.h"
#include "render/SourcePictures.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

namespace {

using namespace stage::render; // the renderer's inner parts are what this file tests

constexpr std::uint32_t kClear = 0, kOpaque = 0xff336699u, kSeeThrough = 0x80201008u;

/// `count` pixels of `pixel`, after `row`.
std::vector<std::uint32_t> operator+(std::vector<std::uint32_t> row, std::pair<int, std::uint32_t> stretch) {
    row.insert(row.end(), static_cast<std::size_t>(stretch.first), stretch.second);
    return row;
}

struct RowCase {
    const char* what;
    std::vector<std::uint32_t> row;
    std::vector<PixelRun> runs;
};

TEST(PixelRuns, ARowSplitsIntoStretchesLeftOutCopiedAndBlended) {
    using Row = std::vector<std::uint32_t>;
    const RowCase cases[] = {
        {"a clear row has nothing to paint", Row{} + std::pair{20, kClear}, {}},
        {"an opaque row is one copy", Row{} + std::pair{20, kOpaque}, {{0, 20, true}}},
        {"clear edges are left out",
         Row{} + std::pair{10, kClear} + std::pair{12, kSeeThrough} + std::pair{10, kClear},
         {{10, 22, false}}},
        {"an opaque middle is copied between soft edges",
         Row{} + std::pair{3, kSeeThrough} + std::pair{20, kOpaque} + std::pair{3, kSeeThrough},
         {{0, 3, false}, {3, 23, true}, {23, 26, false}}},
        {"a hole between opaque stretches is left out",
         Row{} + std::pair{10, kOpaque} + std::pair{10, kClear} + std::pair{10, kOpaque},
         {{0, 10, true}, {20, 30, true}}},
        {"short clear and opaque stretches are blended with their neighbours",
         Row{} + std::pair{4, kSeeThrough} + std::pair{3, kClear} + std::pair{4, kSeeThrough} +
             std::pair{7, kOpaque} + std::pair{4, kSeeThrough},
         {{0, 22, false}}},
        {"a short opaque stretch at the row's start is blended",
         Row{} + std::pair{2, kOpaque} + std::pair{9, kClear},
         {{0, 2, false}}},
        {"a pixel without alpha that still has colour is blended, as it adds that colour",
         Row{} + std::pair{9, 0x00102030u},
         {{0, 9, false}}},
    };
    for (const RowCase& row : cases) {
        SCOPED_TRACE(row.what);
        const PixelRuns runs(row.row.data(), static_cast<int>(row.row.size()), 1);
        EXPECT_EQ(std::vector<PixelRun>(runs.row(0).begin(), runs.row(0).end()), row.runs);
    }
}

TEST(PixelRuns, EachRowKeepsItsOwnRuns) {
    const std::vector<std::uint32_t> rows = std::vector<std::uint32_t>{} + std::pair{16, kOpaque} +
                                            std::pair{8, kClear} + std::pair{8, kSeeThrough};
    const PixelRuns runs(rows.data(), 16, 2);
    EXPECT_EQ(std::vector<PixelRun>(runs.row(0).begin(), runs.row(0).end()),
              (std::vector<PixelRun>{{0, 16, true}}));
    EXPECT_EQ(std::vector<PixelRun>(runs.row(1).begin(), runs.row(1).end()),
              (std::vector<PixelRun>{{8, 16, false}}));
}

constexpr int kWidth = 320, kHeight = 120;

/// A picture whose straight-alpha pixels `pixel(x, y)` gives.
stage::RefPtr<stage::Texture> pictureOf(int width, int height,
                                        const std::function<std::uint32_t(int, int)>& pixel) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = pixel(x, y);
    }
    return stage::Texture::fromSurface(pixels, "runs");
}

/// Colour that changes from pixel to pixel, so that a pixel painted from the wrong place shows.
std::uint32_t colourAt(int x, int y) {
    return static_cast<std::uint32_t>(x * 29 + y * 7) % 256u << 16 |
           static_cast<std::uint32_t>(x * 5 + y * 41) % 256u << 8 |
           static_cast<std::uint32_t>(x * y + 17) % 256u;
}

/// Clear outside and in the middle, opaque in a band between, soft at every edge.
std::uint32_t ring(int x, int y) {
    const double distance = std::hypot(x - 20.0, y - 15.0);
    const std::uint32_t alpha = distance < 5 || distance > 14   ? 0u
                                : distance < 7 || distance > 12 ? 110u
                                                                : 255u;
    return alpha << 24 | colourAt(x, y);
}

/// Clear, opaque and see-through stretches of a few pixels each.
std::uint32_t specks(int x, int y) {
    const std::uint32_t alpha = (x + y) % 5 == 0 ? 0u : x % 7 < 3 ? 255u : 140u;
    return alpha << 24 | colourAt(x, y);
}

/// A see-through band, long enough once scaled to be blended in long stretches, in a clear border.
std::uint32_t shadow(int x, int y) {
    const bool border = x < 2 || y < 2 || x >= 98 || y >= 18;
    return (border ? 0u : 60u + static_cast<std::uint32_t>(x % 9) * 3u) << 24 | colourAt(x, y);
}

PixelQuad rectangle(float left, float top, float width, float height) {
    return {{{left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}}};
}

/// A frame of uneven opaque colour, so that a blend onto it shows.
std::vector<std::uint32_t> background() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xffffffu);
    return pixels;
}

struct PaintCase {
    const char* what;
    stage::RefPtr<stage::Texture> texture;
    PixelQuad quad;
    Rgba tint;
    std::vector<PixelRect> clip;
};

TEST(PixelRuns, PaintingAKeptPictureByRunsLandsTheVeryPixelsOfAWholeBlend) {
    const std::vector<PixelRect> overlapping{{30, 10, 150, 70}, {100, 40, 260, 110}};
    const std::vector<PixelRect> throughTheMiddle{
        {0, 0, 77, kHeight}, {81, 0, 83, kHeight}, {200, 20, 250, 21}};
    const PaintCase cases[] = {
        {"a ring", pictureOf(40, 30, ring), rectangle(10.3f, 4.6f, 121, 91), {}, {}},
        {"a ring, clipped by rectangles that overlap",
         pictureOf(40, 30, ring),
         rectangle(10.3f, 4.6f, 121, 91),
         {},
         overlapping},
        {"specks", pictureOf(60, 20, specks), rectangle(5, 8, 241, 83), {}, {}},
        {"specks, clipped through their runs",
         pictureOf(60, 20, specks),
         rectangle(5, 8, 241, 83),
         {},
         throughTheMiddle},
        {"a long soft shadow", pictureOf(100, 20, shadow), rectangle(12, 30, 290, 62), {}, {}},
        {"a long soft shadow, clipped",
         pictureOf(100, 20, shadow),
         rectangle(12, 30, 290, 62),
         {},
         overlapping},
        {"a faded ring, so that nothing of it is opaque",
         pictureOf(40, 30, ring),
         rectangle(10, 4, 120, 90),
         {255, 255, 255, 150},
         {}},
        {"a tinted ring", pictureOf(40, 30, ring), rectangle(10, 4, 120, 90), {250, 120, 30, 255}, {}},
        {"specks past the frame's edges",
         pictureOf(60, 20, specks),
         rectangle(-40.5f, -10, 400, 150),
         {},
         {}},
    };
    for (const PaintCase& row : cases) {
        SCOPED_TRACE(row.what);
        SourcePictures sources;
        sources.prepare(*row.texture);
        DrawList list(kWidth, kHeight);
        list.drawTexture(*row.texture, row.quad, row.tint);
        const Draw& draw = list.draws().at(0);
        KeptPictures kept(1 << 24);
        kept.notice(draw, sources, 1, kWidth, kHeight);
        kept.notice(draw, sources, 2, kWidth, kHeight);
        ASSERT_EQ(kept.size(), 1u);

        auto paint = [&](const KeptPictures* from) {
            std::vector<std::uint32_t> pixels = background();
            stage::render::PixmanImages images;
            PixelCanvas canvas(pixels.data(), kWidth, kHeight, kWidth * 4, sources, images, from);
            canvas.clipTo(row.clip);
            canvas.drawTexture(*row.texture, row.quad, row.tint);
            return pixels;
        };
        const std::vector<std::uint32_t> blended = paint(nullptr);
        ASSERT_NE(blended, background()) << "the picture shows";
        EXPECT_TRUE(paint(&kept) == blended);
    }
}

TEST(PixelRuns, TheBlendIsPixmansOverForEveryAlphaOverEveryChannel) {
    std::vector<std::uint32_t> over, under;
    for (std::uint32_t alpha = 0; alpha < 256; ++alpha) {
        for (std::uint32_t value = 0; value < 256; ++value) {
            const std::uint32_t channel = value * alpha / 255; // premultiplied, so never past the alpha
            over.push_back(alpha << 24 | channel << 16 | (alpha - channel) << 8 | channel / 2);
            under.push_back((255 - value) << 24 | value << 16 | (255 - value) / 3 << 8 | (value * 7 & 0xffu));
        }
    }
    // A picture that is not premultiplied goes past 255 in a channel, which stops there: a last row of it.
    over.insert(over.end(), 256, 0x10ff80ffu);
    under.insert(under.end(), 256, 0xfff0f0f0u);
    const int count = static_cast<int>(over.size()), rows = count / 256;
    std::vector<std::uint32_t> ours = under;
    blendOver(ours.data(), over.data(), count);
    std::vector<std::uint32_t> pixmans = under;
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, rows, over.data(), 256 * 4);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, 256, rows, pixmans.data(), 256 * 4);
    pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0, 256, rows);
    pixman_image_unref(source);
    pixman_image_unref(target);

    ASSERT_NE(pixmans, under);
    EXPECT_TRUE(ours == pixmans);
}

} // namespace
