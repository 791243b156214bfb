// Resampled pictures kept from frame to frame: which placements are kept and when they make room, and
// that a picture drawn from its kept copy lands the very pixels that resampling it afresh lands.

#include "FrameTesting.h"

#include "render/DrawList.h"
#include "render/KeptPictures.h"
#include "render/PixelCanvas.h"
#include "render/PixmanImages.h"
#include "render/SourcePictures.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace {

using namespace stage::render; // the renderer's inner parts are what this file tests

constexpr int kSide = 64; // the frame's width and height
// A sighting this many frames after the last one is a first sighting again.
constexpr long kLongAfter = 1000;

/// A picture whose every pixel differs from its neighbours, so that a sample taken one pixel off, or
/// rounded differently, shows; see-through in steps when `alpha` says so.
stage::RefPtr<stage::Texture> patterned(int width, int height, bool alpha) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < height; ++y) {
        auto* row =
            reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels->pixels) + y * pixels->pitch);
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
std::vector<std::uint32_t> painted(const Draw& draw, const SourcePictures& sources,
                                   const KeptPictures* kept) {
    std::vector<std::uint32_t> pixels = background();
    stage::render::PixmanImages images;
    PixelCanvas canvas(pixels.data(), kSide, kSide, kSide * 4, sources, images, kept);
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
        {"seen again five seconds later", {1, 300}, roomy, 1},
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

/// Whether `kept` holds the picture of `draw`.
bool holds(const KeptPictures& kept, const SourcePictures& sources, const Draw& draw) {
    const auto key =
        keptKeyOf(*sources.find(draw.textureId), draw.textureId, draw.quad, draw.colour, kSide, kSide);
    return key && kept.find(*key) != nullptr;
}

/// Three placements of one picture, each 40 × 30 pixels once resampled, and a store for two of them.
struct CrowdedStore {
    CrowdedStore() : texture(patterned(20, 15, true)), kept(2 * 40 * 30 * 4 + 100) {
        sources.prepare(*texture);
        for (int i = 0; i < 3; ++i)
            draws.push_back(drawOf(*texture, rectangle(10.0f + i, 10, 40, 30)));
    }
    /// Draws the placements given, in frame `frame`.
    void frame(long frame, std::initializer_list<int> placements) {
        for (int placement : placements)
            kept.notice(draws[placement], sources, frame, kSide, kSide);
    }
    bool holds(int placement) const { return ::holds(kept, sources, draws[placement]); }

    stage::RefPtr<stage::Texture> texture;
    SourcePictures sources;
    KeptPictures kept;
    std::vector<Draw> draws;
};

TEST(KeptPictures, ThePictureUsedLongestAgoMakesRoom) {
    CrowdedStore store;
    store.frame(1, {0, 1});
    store.frame(2, {0, 1});
    store.frame(3, {0}); // the second, unused since frame 2, is now the one used longest ago
    store.frame(4, {2});
    store.frame(5, {2});
    EXPECT_TRUE(store.holds(0));
    EXPECT_FALSE(store.holds(1));
    EXPECT_TRUE(store.holds(2));
    EXPECT_EQ(store.kept.size(), 2u);
}

TEST(KeptPictures, APictureDrawnInThisFrameNeverMakesRoom) {
    CrowdedStore store;
    for (long frame : {1, 2, 3})
        store.frame(frame, {0, 1, 2});
    EXPECT_TRUE(store.holds(0));
    EXPECT_TRUE(store.holds(1));
    EXPECT_FALSE(store.holds(2)) << "the third is resampled onto the frame instead";
    EXPECT_EQ(store.kept.size(), 2u);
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
