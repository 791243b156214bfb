// The pixel canvas's drawing paths: where each kind of placement lands its pixels and how tints,
// opacity, fills and the clip act on them.

#include "FrameTesting.h"

#include "render/PixelCanvas.h"
#include "render/PixmanImages.h"
#include "render/SourcePictures.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

using stage::render::PixelCanvas;
using stage::render::PixelQuad;
using stage::render::PixelRect;
using stage::render::Rgba;
using stage::render::SourcePictures;
using testing_support::solidTexture;

/// A picture whose top row is red and the rest blue, to tell which way up it lands.
stage::RefPtr<stage::Texture> redTopBlueBelow(int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, 0, 0, 255, 255));
    const SDL_Rect topRow{0, 0, width, 1};
    SDL_FillRect(pixels, &topRow, SDL_MapRGBA(pixels->format, 255, 0, 0, 255));
    return stage::Texture::fromSurface(pixels, "two colours");
}

PixelQuad rectangle(float left, float top, float width, float height) {
    return {{{left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}}};
}

/// A small frame of opaque black and the canvas over it.
struct Frame {
    Frame(int width, int height)
        : pixels(static_cast<std::size_t>(width) * height, 0xff000000u),
          canvas(pixels.data(), width, height, width * 4, sources, images) {}

    void draw(const stage::Texture& texture, const PixelQuad& quad, Rgba tint = {}) {
        sources.prepare(texture);
        canvas.drawTexture(texture, quad, tint);
    }
    Rgba at(int x, int y) const {
        const std::uint32_t argb = pixels[static_cast<std::size_t>(y) * canvas.width() + x];
        return {static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24)};
    }

    SourcePictures sources;
    stage::render::PixmanImages images;
    std::vector<std::uint32_t> pixels;
    PixelCanvas canvas;
};

struct Probe {
    int x, y;
    Rgba expected;
    int tolerance = 0;
};

struct DrawingCase {
    const char* what;
    std::function<void(Frame&)> draw;
    std::vector<Probe> probes;
};

TEST(PixelCanvas, EachPlacementLandsItsPixelsWhereItsCornersSay) {
    const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};
    const float half = 14.142f; // half the diagonal of a 20 px square
    const DrawingCase cases[] = {
        {"an upright picture at its own size is copied to its corners",
         [](Frame& f) {
             f.draw(*solidTexture(8, 8, {255, 0, 0, 255}), rectangle(10, 5, 8, 8));
         },
         {{10, 5, red}, {17, 12, red}, {9, 5, black}, {18, 12, black}, {10, 13, black}}},
        {"a scaled upright picture fills its rounded box, edges held",
         [](Frame& f) {
             f.draw(*solidTexture(4, 4, {255, 0, 0, 255}), rectangle(2.4f, 3.6f, 12, 6));
         },
         {{2, 4, red}, {13, 9, red}, {1, 4, black}, {14, 9, black}, {2, 3, black}, {2, 10, black}}},
        {"a picture seen from behind is upside down",
         [](Frame& f) {
             f.draw(*redTopBlueBelow(4, 4), {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}});
         },
         {{1, 3, red}, {1, 0, blue}}},
        {"a turned picture covers its diamond and leaves the unturned corners",
         [&](Frame& f) {
             f.draw(*solidTexture(20, 20, {255, 255, 255, 255}),
                    {{{30, 30 + half}, {30 + half, 30}, {30, 30 - half}, {30 - half, 30}}});
         },
         {{30, 30, white}, {30, 18, white}, {42, 30, white}, {20, 20, black}, {40, 40, black}}},
        {"a skewed picture covers its parallelogram",
         [](Frame& f) {
             f.draw(*solidTexture(20, 20, {255, 255, 255, 255}), {{{10, 40}, {30, 40}, {40, 20}, {20, 20}}},
                    {255, 0, 0, 255});
         },
         {{36, 22, red}, {12, 22, black}, {12, 38, red}}},
        {"a white tint's alpha blends the picture over the frame",
         [](Frame& f) {
             f.draw(*solidTexture(4, 4, {255, 255, 255, 255}), rectangle(0, 0, 4, 4), {255, 255, 255, 128});
         },
         {{1, 1, {128, 128, 128, 255}, 1}}},
        {"a coloured tint multiplies each channel, its alpha blends",
         [](Frame& f) {
             f.draw(*solidTexture(4, 4, {255, 255, 255, 255}), rectangle(0, 0, 4, 4), {0, 255, 0, 128});
         },
         {{1, 1, {0, 128, 0, 255}, 1}}},
        {"a half-transparent picture blends by its own alpha",
         [](Frame& f) {
             f.draw(*solidTexture(4, 4, {0, 0, 255, 128}), rectangle(0, 0, 4, 4));
         },
         {{2, 2, {0, 0, 128, 255}, 1}}},
        {"an opaque fill replaces, a translucent one blends",
         [](Frame& f) {
             f.canvas.fillQuad(rectangle(0, 0, 5, 5), {0, 255, 0, 255});
             f.canvas.fillQuad(rectangle(2, 0, 5, 5), {255, 255, 255, 128});
         },
         {{0, 0, {0, 255, 0, 255}},
          {3, 3, {128, 255, 128, 255}, 1},
          {6, 3, {128, 128, 128, 255}, 1},
          {8, 8, black}}},
        {"a turned fill covers its diamond only",
         [&](Frame& f) {
             f.canvas.fillQuad({{{30, 30 + half}, {30 + half, 30}, {30, 30 - half}, {30 - half, 30}}}, red);
         },
         {{30, 30, red}, {30, 18, red}, {20, 20, black}}},
        {"the clip keeps drawing inside its rectangles",
         [](Frame& f) {
             f.canvas.clipTo({{0, 0, 4, 4}, {10, 10, 12, 12}});
             f.canvas.clear({255, 255, 255, 255});
             f.draw(*solidTexture(20, 20, {255, 0, 0, 255}), rectangle(0, 0, 20, 20));
             f.canvas.clipTo({});
         },
         {{3, 3, red}, {11, 11, red}, {4, 3, black}, {12, 12, black}, {5, 11, black}}},
    };
    for (const DrawingCase& row : cases) {
        SCOPED_TRACE(row.what);
        Frame frame(60, 60);
        row.draw(frame);
        for (const Probe& probe : row.probes) {
            SCOPED_TRACE(testing::Message() << "at " << probe.x << ", " << probe.y);
            const Rgba seen = frame.at(probe.x, probe.y);
            EXPECT_NEAR(seen.r, probe.expected.r, probe.tolerance);
            EXPECT_NEAR(seen.g, probe.expected.g, probe.tolerance);
            EXPECT_NEAR(seen.b, probe.expected.b, probe.tolerance);
            EXPECT_EQ(seen.a, 255) << "the frame stays opaque";
        }
    }
}

/// Pixels that change from one to the next, so that a sample taken from elsewhere shows.
stage::RefPtr<stage::Texture> patterned(int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < width; ++x)
            row[x] = static_cast<std::uint32_t>(90 + (x * 13 + y * 7) % 166) << 24 |
                     static_cast<std::uint32_t>(x * 29 + y * 3) % 256u << 16 |
                     static_cast<std::uint32_t>(x * y * 5) % 256u << 8 | 77u;
    }
    return stage::Texture::fromSurface(pixels, "patterned");
}

struct SameBoxCase {
    const char* what;
    PixelQuad first, second;
};

TEST(PixelCanvas, UprightQuadsWithOneBoxPaintTheSamePixels) {
    const SameBoxCase cases[] = {
        {"moved by less than a pixel's rounding", rectangle(10, 8, 37, 29), rectangle(10.4f, 7.6f, 37, 29)},
        {"grown by less than a pixel's rounding", rectangle(10, 8, 37, 29),
         rectangle(9.7f, 8.2f, 37.6f, 28.9f)},
        {"at its own size, moved a little", rectangle(5, 5, 23, 17), rectangle(5.3f, 4.8f, 23, 17)},
    };
    const auto texture = patterned(23, 17);
    for (const SameBoxCase& row : cases) {
        SCOPED_TRACE(row.what);
        ASSERT_EQ(stage::render::uprightBoxOf(row.first, 23, 17),
                  stage::render::uprightBoxOf(row.second, 23, 17));
        Frame first(60, 50), second(60, 50);
        first.draw(*texture, row.first);
        second.draw(*texture, row.second);
        ASSERT_NE(first.pixels, std::vector<std::uint32_t>(first.pixels.size(), 0xff000000u))
            << "the picture shows";
        EXPECT_TRUE(first.pixels == second.pixels);
    }
}

TEST(PixelCanvas, APictureDrawnOneWayAfterAnotherPaintsAsIfDrawnThatWayAlone) {
    // A painting thread keeps its images from draw to draw and frame to frame: no way of sampling a
    // picture may carry over into the next draw of it.
    const float half = 14.142f;
    const struct {
        const char* what;
        PixelQuad quad;
        Rgba tint;
    } ways[] = {
        {"scaled, its edges held", rectangle(3, 4, 40, 30), {}},
        {"turned, its edges soft",
         {{{30, 30 + half}, {30 + half, 30}, {30, 30 - half}, {30 - half, 30}}},
         {}},
        {"at its own size, half see-through", rectangle(5, 5, 23, 17), {255, 255, 255, 128}},
        {"scaled again, tinted", rectangle(2.5f, 3, 30, 20), {200, 100, 50, 255}},
        {"turned again, tinted and see-through",
         {{{30, 30 + half}, {30 + half, 30}, {30, 30 - half}, {30 - half, 30}}},
         {20, 200, 50, 160}},
    };
    const auto texture = patterned(23, 17);
    SourcePictures sources;
    sources.prepare(*texture);
    auto paint = [&](stage::render::PixmanImages& images, const PixelQuad& quad, Rgba tint) {
        std::vector<std::uint32_t> pixels(60 * 60, 0xff203040u);
        PixelCanvas canvas(pixels.data(), 60, 60, 60 * 4, sources, images);
        canvas.drawTexture(*texture, quad, tint);
        return pixels;
    };
    stage::render::PixmanImages keptFromDrawToDraw;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.what);
        stage::render::PixmanImages fresh;
        const std::vector<std::uint32_t> alone = paint(fresh, way.quad, way.tint);
        ASSERT_NE(alone, std::vector<std::uint32_t>(alone.size(), 0xff203040u)) << "the picture shows";
        EXPECT_TRUE(paint(keptFromDrawToDraw, way.quad, way.tint) == alone);
    }
}

TEST(PixelCanvas, AThreadThatHasKeptManyImagesStillPaintsEveryDrawRight) {
    // Past a few screens' worth of pictures and colours a painting thread lets its images go, and
    // pictures come and go at addresses used before; neither may touch a draw.
    SourcePictures sources;
    stage::render::PixmanImages keptFromDrawToDraw;
    auto paint = [&](stage::render::PixmanImages& images, const stage::Texture& texture, Rgba tint) {
        std::vector<std::uint32_t> pixels(8 * 8, 0xff203040u);
        PixelCanvas canvas(pixels.data(), 8, 8, 8 * 4, sources, images);
        canvas.drawTexture(texture, rectangle(1, 1, 5, 5), tint);
        return pixels;
    };
    for (int i = 0; i < 700; ++i) {
        const auto texture = solidTexture(2, 2, {static_cast<std::uint8_t>(i), 90, 200, 255});
        sources.prepare(*texture);
        const Rgba tint{255, static_cast<std::uint8_t>(i * 7), static_cast<std::uint8_t>(i / 3), 200};
        stage::render::PixmanImages fresh;
        ASSERT_TRUE(paint(keptFromDrawToDraw, *texture, tint) == paint(fresh, *texture, tint))
            << "draw " << i;
    }
}

TEST(PixelCanvas, ATextureThatGoesTakesItsPictureWithIt) {
    SourcePictures sources;
    auto kept = solidTexture(2, 2, {1, 2, 3, 128});
    {
        auto passing = solidTexture(2, 2, {4, 5, 6, 255});
        sources.prepare(*kept);
        sources.prepare(*passing);
        sources.prepare(*kept);
        EXPECT_EQ(sources.size(), 2u) << "a texture's picture is made once";
    }
    EXPECT_EQ(sources.size(), 1u);
    EXPECT_NE(sources.find(kept->id()), nullptr);
}

} // namespace
