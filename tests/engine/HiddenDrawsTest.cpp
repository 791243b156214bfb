// A changed area that a later opaque picture covers whole is painted from that picture on: what lies
// under it is never seen. The frame must come out as painting every draw gives, whatever covers it.

#include "FrameTesting.h"

#include "render/DrawList.h"
#include "render/FramePainter.h"
#include "render/PixelCanvas.h"
#include "render/PixmanImages.h"
#include "render/SourcePictures.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace stage::render; // the renderer's inner parts are what this file tests
using testing_support::solidTexture;

constexpr int kWidth = 80, kHeight = 60;

PixelQuad rectangle(float left, float top, float width, float height) {
    return {{{left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}}};
}

/// The picture drawn over the change, and how.
struct CoverCase {
    const char* what;
    stage::RefPtr<stage::Texture> cover;
    PixelQuad quad;
    Rgba tint;
};

struct Pictures {
    stage::RefPtr<stage::Texture> under = solidTexture(10, 10, {200, 40, 90, 200});
    stage::RefPtr<stage::Texture> above = solidTexture(8, 8, {20, 240, 90, 130});
};

/// A frame of a clear, the picture under at `underAt`, the cover, and a see-through picture above.
DrawList frameOf(const Pictures& pictures, const CoverCase& row, float underAt) {
    DrawList list(kWidth, kHeight);
    list.clear({10, 20, 30, 255});
    list.drawTexture(*pictures.under, rectangle(underAt, underAt, 10, 10), {});
    list.drawTexture(*row.cover, row.quad, row.tint);
    list.drawTexture(*pictures.above, rectangle(33, 22, 16, 16), {});
    return list;
}

std::vector<std::uint32_t> pixelsOf(const FramePainter& painter) {
    const SDL_Surface* surface = painter.surface();
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * kWidth,
                    static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    sizeof(std::uint32_t) * kWidth);
    return pixels;
}

/// Every draw of `list` painted onto a fresh frame, none left out.
std::vector<std::uint32_t> everyDrawOf(const DrawList& list) {
    SourcePictures sources;
    for (const Draw& draw : list.draws())
        if (draw.texture) sources.prepare(*draw.texture);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kWidth) * kHeight);
    stage::render::PixmanImages images;
    PixelCanvas canvas(pixels.data(), kWidth, kHeight, kWidth * 4, sources, images);
    list.paint(canvas, {0, 0, kWidth, kHeight});
    return pixels;
}

TEST(HiddenDraws, AChangeUnderACoverPaintsWhatPaintingEveryDrawPaints) {
    const auto opaque = solidTexture(20, 20, {250, 200, 10, 255});
    const PixelQuad overTheChange = rectangle(10, 10, 50, 40);
    const CoverCase cases[] = {
        {"an opaque picture over the whole change", opaque, overTheChange, {}},
        {"an opaque picture tinted in colour", opaque, overTheChange, {90, 200, 250, 255}},
        {"an opaque picture over part of the change", opaque, rectangle(10, 10, 22, 40), {}},
        {"an opaque picture faded", opaque, overTheChange, {255, 255, 255, 140}},
        {"a see-through picture", solidTexture(20, 20, {250, 200, 10, 180}), overTheChange, {}},
        // Its box holds the change, but its corners leave some of the change uncovered.
        {"an opaque picture turned", opaque, {{{10, 30}, {35, 55}, {60, 30}, {35, 5}}}, {}},
    };
    for (const CoverCase& row : cases) {
        SCOPED_TRACE(row.what);
        Pictures pictures;
        const auto painter = FramePainter::create(kWidth, kHeight, 0);
        ASSERT_TRUE(painter);
        painter->paint(frameOf(pictures, row, 20));
        const DrawList moved = frameOf(pictures, row, 28); // the picture under moves inside the cover's box
        const std::vector<std::uint32_t> expected = everyDrawOf(moved);
        painter->paint(frameOf(pictures, row, 28));
        ASSERT_FALSE(painter->takeChangedAreas().empty());
        EXPECT_TRUE(pixelsOf(*painter) == expected);
    }
}

} // namespace
