// The SDL canvas's drawing paths: upright pictures are plain copies, turned ones rotated copies,
// skewed ones geometry, and each lands its pixels where the corners say.

#include "render/SdlCanvas.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using Canvas = stage::render::SdlCanvas;
using stage::render::PixelQuad;
using stage::render::Rgba;

// A texture of one colour, alpha included. SDL_MapRGBA packs the colour the way the surface's own
// format lays it out.
stage::RefPtr<stage::Texture> solidTexture(int width, int height, Rgba colour) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b, colour.a));
    return stage::Texture::fromSurface(pixels, "solid");
}

// Reads one pixel of the canvas, which the tests do after finish(). The pitch is a row's length in
// bytes and may include padding, so it is divided by 4 to step in 32-bit pixels instead of using
// the width.
Rgba pixelAt(const Canvas& canvas, int x, int y) {
    const SDL_Surface* surface = canvas.surface();
    const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
    Rgba colour;
    SDL_GetRGBA(row[x], surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
    return colour;
}

// Corners in the order the canvas takes them: bottom left, bottom right, top right, top left, with
// y growing downwards. rectangle(10, 5, 8, 8) gives (10, 13), (18, 13), (18, 5), (10, 5).
PixelQuad rectangle(float left, float top, float width, float height) {
    return {{{left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}}};
}

// The left and top edges belong to the picture, the right and bottom ones do not: 8 px from (10,
// 5) fill x 10 to 17 and y 5 to 12. The four pixels read are the two outermost inside and their
// neighbours just outside.
TEST(Canvas, UprightPictureIsAPlainCopyAtItsCorners) {
    auto canvas = Canvas::create(40, 30);
    ASSERT_TRUE(canvas);
    auto red = solidTexture(8, 8, {255, 0, 0, 255});
    canvas->clear({0, 0, 0, 255});
    canvas->drawTexture(*red, rectangle(10, 5, 8, 8), {255, 255, 255, 255});
    canvas->finish();
    EXPECT_EQ(canvas->counts().copies, 1);
    EXPECT_EQ(pixelAt(*canvas, 10, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*canvas, 17, 12), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*canvas, 9, 5), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*canvas, 18, 12), (Rgba{0, 0, 0, 255}));
}

TEST(Canvas, TintAndAlphaModulateACopy) {
    auto canvas = Canvas::create(20, 20);
    auto white = solidTexture(4, 4, {255, 255, 255, 255});
    canvas->clear({0, 0, 0, 255});
    // The tint multiplies white down to pure green, and alpha 128 over black leaves 255 * 128 /
    // 255 = 128. The tolerance of 2 allows for rounding in the blend.
    canvas->drawTexture(*white, rectangle(0, 0, 4, 4), {0, 255, 0, 128});
    canvas->finish();
    const Rgba seen = pixelAt(*canvas, 1, 1);
    EXPECT_EQ(seen.r, 0);
    EXPECT_NEAR(seen.g, 128, 2);
    EXPECT_EQ(seen.b, 0);
}

TEST(Canvas, TurnedRectangleIsARotatedCopySkewIsGeometryWithItsTint) {
    auto canvas = Canvas::create(60, 60);
    auto white = solidTexture(20, 20, {255, 255, 255, 255});
    canvas->clear({0, 0, 0, 255});
    // A diamond: the 20 px square turned by 45 degrees about (30, 30).
    const float half = 14.142f;
    // 14.142 is half the diagonal of a 20 px square. The unturned square would span 20 to 40 both
    // ways, so (30, 18) is filled only if it was turned, and (20, 20) only if it was not.
    canvas->drawTexture(*white, {{{30, 30 + half}, {30 + half, 30}, {30, 30 - half}, {30 - half, 30}}},
                        {255, 255, 255, 255});
    canvas->finish();
    EXPECT_EQ(canvas->counts().rotatedCopies, 1);
    EXPECT_EQ(pixelAt(*canvas, 30, 30).r, 255);
    EXPECT_EQ(pixelAt(*canvas, 30, 18).r, 255);
    EXPECT_EQ(pixelAt(*canvas, 20, 20).r, 0) << "a corner of the unturned square stays empty";

    // Wipes the diamond so that the pixels read next come from the skewed picture alone.
    canvas->clear({0, 0, 0, 255});
    // A parallelogram leaning right: the top edge shifted 10 px.
    canvas->drawTexture(*white, {{{10, 40}, {30, 40}, {40, 20}, {20, 20}}}, {255, 0, 0, 255});
    canvas->finish();
    EXPECT_EQ(canvas->counts().geometry, 1);
    // The left edge runs from (10, 40) to (20, 20). At y = 22 the shape spans about x 19 to 39, so
    // 36 is inside and 12 is not; at y = 38 it spans about 11 to 31, and 12 is inside.
    EXPECT_EQ(pixelAt(*canvas, 36, 22), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*canvas, 12, 22), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*canvas, 12, 38), (Rgba{255, 0, 0, 255}));
}

TEST(Canvas, AnUprightPictureOrFillLandsOnItsCornersRoundedToWholePixels) {
    struct Row {
        float left;
        int firstColumn;
    };
    for (const Row& row : {Row{10.4f, 10}, Row{10.6f, 11}}) {
        SCOPED_TRACE(row.left);
        auto canvas = Canvas::create(40, 30);
        auto red = solidTexture(8, 8, {255, 0, 0, 255});
        canvas->clear({0, 0, 0, 255});
        canvas->drawTexture(*red, rectangle(row.left, 2, 8, 8), {255, 255, 255, 255});
        canvas->fillQuad(rectangle(row.left, 15, 8, 8), {0, 0, 255, 255});
        canvas->finish();
        for (int y : {2, 15}) {
            EXPECT_EQ(pixelAt(*canvas, row.firstColumn - 1, y + 3).a, 255);
            EXPECT_EQ(pixelAt(*canvas, row.firstColumn - 1, y + 3).r +
                          pixelAt(*canvas, row.firstColumn - 1, y + 3).b,
                      0)
                << "nothing left of the rounded box";
            EXPECT_EQ(std::max(pixelAt(*canvas, row.firstColumn, y + 3).r,
                               pixelAt(*canvas, row.firstColumn, y + 3).b),
                      255)
                << "the whole colour from its first column";
            EXPECT_EQ(std::max(pixelAt(*canvas, row.firstColumn + 7, y + 3).r,
                               pixelAt(*canvas, row.firstColumn + 7, y + 3).b),
                      255);
        }
    }
}

TEST(Canvas, ATurnedPicturesEdgesFadeInsteadOfStepping) {
    auto canvas = Canvas::create(60, 60);
    auto white = solidTexture(20, 20, {255, 255, 255, 255});
    canvas->clear({0, 0, 0, 255});
    // The 20 px square turned by 30 degrees about (30, 30): a pixel on its edge is partly covered.
    const float c = 10 * std::cos(0.5236f), s = 10 * std::sin(0.5236f);
    const auto at = [&](float x, float y) {
        return stage::render::PixelPoint{30 + x * c - y * s, 30 + x * s + y * c};
    };
    canvas->drawTexture(*white, {{at(-1, 1), at(1, 1), at(1, -1), at(-1, -1)}}, {255, 255, 255, 255});
    canvas->finish();
    int between = 0;
    for (int x = 0; x < 60; ++x) {
        const int red = pixelAt(*canvas, x, 30).r;
        between += red > 20 && red < 235;
    }
    EXPECT_EQ(pixelAt(*canvas, 30, 30).r, 255);
    EXPECT_GE(between, 2) << "both edges on the middle row shade between the picture and what is under it";
}

TEST(Canvas, MirroredPictureIsFlipped) {
    auto canvas = Canvas::create(10, 10);
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    // Fills both rows with blue; the next fill turns the upper one red, so the rows can be told
    // apart after flipping.
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
    const SDL_Rect topRow{0, 0, 2, 1};
    SDL_FillRect(pixels, &topRow, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    auto texture = stage::Texture::fromSurface(pixels, "two rows");
    canvas->clear({0, 0, 0, 255});
    // Bottom corners above the top ones: the picture upside down.
    canvas->drawTexture(*texture, {{{0, 0}, {2, 0}, {2, 2}, {0, 2}}}, {255, 255, 255, 255});
    canvas->finish();
    // The quad's bottom corners lie at y = 0, so the blue bottom row of the picture comes out on
    // top.
    EXPECT_EQ(pixelAt(*canvas, 0, 0).b, 255);
    EXPECT_EQ(pixelAt(*canvas, 0, 1).r, 255);
}

TEST(Canvas, FillsBlendOverWhatIsThere) {
    auto canvas = Canvas::create(10, 10);
    canvas->clear({255, 255, 255, 255});
    canvas->fillQuad(rectangle(0, 0, 5, 5), {0, 0, 0, 128});
    canvas->finish();
    // Black at alpha 128 over white leaves 255 * (1 - 128 / 255) = 127. The pixel at (7, 7) lies
    // outside the 5 px quad and keeps the clear colour.
    EXPECT_NEAR(pixelAt(*canvas, 2, 2).r, 127, 2);
    EXPECT_EQ(pixelAt(*canvas, 7, 7).r, 255);
    EXPECT_EQ(canvas->counts().fills, 1);
}

TEST(Canvas, ATextureThatGoesLeavesNoDeviceCopy) {
    auto canvas = Canvas::create(10, 10);
    auto kept = solidTexture(2, 2, {1, 2, 3, 255});
    {
        // Its reference ends with this block. The canvas must not keep the texture alive, and must
        // drop the device copy made for it, taking the count from 2 to 1.
        auto passing = solidTexture(2, 2, {4, 5, 6, 255});
        canvas->drawTexture(*kept, rectangle(0, 0, 2, 2), {255, 255, 255, 255});
        canvas->drawTexture(*passing, rectangle(4, 4, 2, 2), {255, 255, 255, 255});
        EXPECT_EQ(canvas->deviceCopies(), 2u);
    }
    EXPECT_EQ(canvas->deviceCopies(), 1u);
    // Drawing the kept texture again reuses its device copy, so the count does not grow.
    canvas->drawTexture(*kept, rectangle(0, 0, 2, 2), {255, 255, 255, 255});
    EXPECT_EQ(canvas->deviceCopies(), 1u) << "a texture is uploaded once";
}

} // namespace
