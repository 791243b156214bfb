// Resampled pictures kept from frame to frame: which placements are kept and when they make room, and
// that a picture drawn from its kept copy lands the very pixels that resampling it afresh lands.

#include "FrameTesting.h"

#include "render/DrawList.h"
#include "render/KeptPictures.h"
#include "render/PixelCanvas.h"
#include "render/SourcePictures.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using stage::render::Draw;
using stage::render::DrawList;
using stage::render::KeptPictures;
using stage::render::PixelCanvas;
using stage::render::PixelQuad;
using stage::render::Rgba;
using stage::render::SourcePictures;

constexpr int kSide = 64; // the frame's width and height
// A sighting this many frames after the last one is a first sighting again.
constexpr long kLongAfter = 1000;

/// A picture whose every pixel differs from its neighbours, so that a sample taken one pixel off, or
/// rounded differently, shows; see-through in steps when `alpha` says so.
stage::RefPtr<stage::Texture> patterned(int width, int height, bool alpha) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = alpha ? 40u + static_cast<std::uint32_t>(x * 37 + y * 11) % 216u : 255u;
            const auto r = static_cast<std::uint32_t>(x * 29 + y * 7) % 256u;
            const auto g = static_cast<std::uint32_t>(x * 5 + y * 41) % 256u;
            const auto b = static_cast<std::uint32_t>(x * y * 13 + 17) % 256u;
            row[x] = a << 24 | r << 16 | g << 8 | b;
        }
    }
    return stage::Texture::fromSurface(pixels, "patterned");
}

PixelQuad rectangle(float left, float top, float width, float height) {
    return {{{left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}}};
}

/// The draw a frame records for `texture` on `quad`.
Draw drawOf(const stage::Texture& texture, const PixelQuad& quad, Rgba tint = {}) {
    DrawList list(kSide, kSide);
    list.drawTexture(texture, quad, tint);
    return list.draws().at(0);
}

/// A frame of uneven opaque colour, so that a blend onto it shows.
std::vector<std::uint32_t> background() {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kSide) * kSide);
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xffffffu);
    return pixels;
}

/// The frame with `draw` painted onto the background, from the kept copy when `kept` holds one.
std::vector<std::uint32_t> painted(const Draw& draw, const SourcePictures& sources, const KeptPictures* kept) {
    std::vector<std::uint32_t> pixels = background();
    PixelCanvas canvas(pixels.data(), kSide, kSide, kSide * 4, sources, kept);
    canvas.drawTexture(*draw.texture, draw.quad, draw.colour);
    return pixels;
}

struct PlacementCase {
    const char* what;
    bool alpha;
    PixelQuad quad;
    Rgba tint;
};

TEST(KeptPictures, AKeptPictureLandsTheVeryPixelsOfResamplingAfresh) {
    const PixelQuad turned{{{10, 50}, {45, 40}, {38, 8}, {3, 18}}};
    const PixelQuad mirrored = rectangle(52.3f, 6.6f, -40.1f, 47.2f);
    const PlacementCase cases[] = {
        {"an opaque picture scaled up", false, rectangle(3.4f, 5.2f, 50.5f, 41.3f), {}},
        {"an opaque picture scaled down", false, rectangle(7, 9, 11.6f, 8.2f), {}},
        {"a see-through picture scaled", true, rectangle(2.5f, 1.5f, 57, 60), {}},
        {"an opaque picture turned", false, turned, {}},
        {"a see-through picture turned", true, turned, {}},
        {"a picture mirrored", true, mirrored, {}},
        {"a picture half faded", true, turned, {255, 255, 255, 120}},
        {"an opaque picture faded", false, rectangle(3, 3, 50, 50), {255, 255, 255, 200}},
        {"a picture tinted", true, rectangle(1, 2, 61, 40), {200, 90, 30, 255}},
        {"a picture tinted and faded", false, turned, {40, 220, 140, 90}},
        {"a picture reaching past the frame", true, rectangle(-20.5f, 30.2f, 100, 70), {}},
    };
    for (const PlacementCase& row : cases) {
        SCOPED_TRACE(row.what);
        const auto texture = patterned(23, 19, row.alpha);
        SourcePictures sources;
        sources.prepare(*texture);
        const Draw draw = drawOf(*texture, row.quad, row.tint);
        const std::vector<std::uint32_t> afresh = painted(draw, sources, nullptr);
        ASSERT_NE(afresh, background()) << "the picture shows";

        KeptPictures kept(1 << 20);
        kept.notice(draw, sources, 1, kSide, kSide);
        kept.notice(draw, sources, 2, kSide, kSide);
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_TRUE(painted(draw, sources, &kept) == afresh);
    }
}

/// Sightings of one draw, in the frames given.
struct SightingCase {
    const char* what;
    std::vector<long> frames;
    std::size_t mostBytes;
    std::size_t keptAfter;
};

TEST(KeptPictures, APictureIsKeptWhenItComesRoundAgainAndFits) {
    const std::size_t roomy = 1 << 20;
    const std::size_t pictureBytes = 40 * 30 * 4; // the scaled picture's box
    const SightingCase cases[] = {
        {"seen in one frame", {1}, roomy, 0},
        {"seen twice within one frame", {1, 1}, roomy, 0},
        {"seen in the next frame", {1, 2}, roomy, 1},
        {"seen again a few seconds later", {1, 200}, roomy, 1},
        {"seen again long after", {1, kLongAfter}, roomy, 0},
        {"seen long after, then again soon", {1, kLongAfter, kLongAfter + 1}, roomy, 1},
        {"seen twice, but larger than the store", {1, 2}, pictureBytes - 4, 0},
        {"seen twice, just fitting", {1, 2}, pictureBytes, 1},
    };
    const auto texture = patterned(20, 15, true);
    SourcePictures sources;
    sources.prepare(*texture);
    const Draw draw = drawOf(*texture, rectangle(10, 10, 40, 30));
    for (const SightingCase& row : cases) {
        SCOPED_TRACE(row.what);
        KeptPictures kept(row.mostBytes);
        for (long frame : row.frames)
            kept.notice(draw, sources, frame, kSide, kSide);
        EXPECT_EQ(kept.size(), row.keptAfter);
        EXPECT_EQ(kept.bytes(), row.keptAfter * pictureBytes);
    }
}

TEST(KeptPictures, APictureCopiedAsItIsHasNothingToKeep) {
    const auto texture = patterned(20, 15, true);
    SourcePictures sources;
    sources.prepare(*texture);
    KeptPictures kept(1 << 20);
    const Draw draw = drawOf(*texture, rectangle(10, 10, 20, 15));
    kept.notice(draw, sources, 1, kSide, kSide);
    kept.notice(draw, sources, 2, kSide, kSide);
    EXPECT_EQ(kept.size(), 0u);
}

TEST(KeptPictures, OnlyPicturesOutOfUseMakeRoom) {
    const auto texture = patterned(20, 15, true);
    SourcePictures sources;
    sources.prepare(*texture);
    const Draw first = drawOf(*texture, rectangle(10, 10, 40, 30)), second = drawOf(*texture, rectangle(9, 9, 40, 30));
    KeptPictures kept(40 * 30 * 4 + 100); // room for one of them
    kept.notice(first, sources, 1, kSide, kSide);
    kept.notice(first, sources, 2, kSide, kSide);
    kept.notice(second, sources, 3, kSide, kSide);
    kept.notice(second, sources, 4, kSide, kSide);
    EXPECT_EQ(kept.size(), 1u) << "the first, still in use, stays";
    EXPECT_NE(kept.find(*stage::render::keptKeyOf(*sources.find(texture->id()), texture->id(), first.quad, {},
                                                  kSide, kSide)),
              nullptr);

    kept.notice(second, sources, kLongAfter, kSide, kSide);
    kept.notice(second, sources, kLongAfter + 1, kSide, kSide);
    EXPECT_EQ(kept.size(), 1u) << "the first, long out of use, made room for the second";
    EXPECT_NE(kept.find(*stage::render::keptKeyOf(*sources.find(texture->id()), texture->id(), second.quad,
                                                  {}, kSide, kSide)),
              nullptr);
}

TEST(KeptPictures, ATextureThatGoesTakesItsKeptPicturesWithIt) {
    SourcePictures sources;
    KeptPictures kept(1 << 20);
    const auto staying = patterned(20, 15, false);
    sources.prepare(*staying);
    const Draw stays = drawOf(*staying, rectangle(1, 1, 30, 30));
    {
        const auto going = patterned(20, 15, false);
        sources.prepare(*going);
        const Draw goes = drawOf(*going, rectangle(1, 1, 30, 30));
        for (long frame : {1, 2}) {
            kept.notice(stays, sources, frame, kSide, kSide);
            kept.notice(goes, sources, frame, kSide, kSide);
        }
        ASSERT_EQ(kept.size(), 2u);
    }
    EXPECT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.bytes(), 30u * 30u * 4u);
}

} // namespace
