// Where two frames' draws say the pixels may differ: nothing for the same draws, and for any draw that
// changed, came or went, the pixels it touched in either frame, never those of draws that stayed.

#include "render/DrawList.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using stage::render::changedAreas;
using stage::render::DrawList;
using stage::render::PixelQuad;
using stage::render::PixelRect;

constexpr int kWidth = 200, kHeight = 100;

stage::RefPtr<stage::Texture> picture() {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 10, 10, 32, SDL_PIXELFORMAT_ARGB8888);
    return stage::Texture::fromSurface(pixels, "picture");
}

PixelQuad square(float left, float top) {
    return {{{left, top + 10}, {left + 10, top + 10}, {left + 10, top}, {left, top}}};
}

/// The pixels a square at (left, top) touches, soft edge included.
PixelRect touchedBy(int left, int top) {
    return {left - 1, top - 1, left + 11, top + 11};
}

struct Scene {
    stage::RefPtr<stage::Texture> a = picture(), b = picture(), c = picture();
};

/// The first frame holds three squares in a row, a at 10, b at 50, c at 90; `second` draws the next.
struct AreaCase {
    const char* what;
    std::function<void(DrawList&, Scene&)> second;
    std::vector<PixelRect> expected;
};

void threeSquares(DrawList& list, Scene& scene) {
    list.drawTexture(*scene.a, square(10, 10), {});
    list.drawTexture(*scene.b, square(50, 10), {});
    list.drawTexture(*scene.c, square(90, 10), {});
}

TEST(ChangedAreas, OnlyTheDrawsThatDifferAreRepainted) {
    const AreaCase cases[] = {
        {"the same draws", threeSquares, {}},
        {"one moved",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, square(50, 40), {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {touchedBy(50, 10), touchedBy(50, 40)}},
        {"one recoloured",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, square(50, 10), {255, 0, 0, 255});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {touchedBy(50, 10)}},
        {"one with another texture",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.a, square(50, 10), {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {touchedBy(50, 10)}},
        {"one gone from the middle",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {touchedBy(50, 10)}},
        {"one come in the middle",
         [](DrawList& list, Scene& s) {
             threeSquares(list, s);
             list.drawTexture(*s.a, square(150, 60), {});
         },
         {touchedBy(150, 60)}},
        {"the first and the last changed",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 12), {});
             list.drawTexture(*s.b, square(50, 10), {});
             list.drawTexture(*s.c, square(90, 12), {});
         },
         {{9, 9, 21, 23}, {89, 9, 101, 23}}},
        {"a fill that grew",
         [](DrawList& list, Scene& s) {
             threeSquares(list, s);
             list.fillQuad(square(150, 60), {0, 0, 0, 128});
         },
         {touchedBy(150, 60)}},
        {"one moved by less than a pixel's rounding",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, square(50.3f, 9.8f), {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {}},
        {"one grown by less than a pixel's rounding",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, {{{49.8f, 20.4f}, {60.3f, 20.4f}, {60.3f, 9.6f}, {49.8f, 9.6f}}}, {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {}},
        {"one moved past a pixel's rounding",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, square(50.6f, 10), {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {{49, 9, 62, 21}}},
        {"one sheared by a hair, so no longer upright",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, {{{50, 20}, {60, 20}, {60, 9.99f}, {50, 10}}}, {});
             list.drawTexture(*s.c, square(90, 10), {});
         },
         {{49, 8, 61, 21}}},
        {"one half off the frame moved further off",
         [](DrawList& list, Scene& s) {
             list.drawTexture(*s.a, square(10, 10), {});
             list.drawTexture(*s.b, square(50, 10), {});
             list.drawTexture(*s.c, square(195, 10), {});
         },
         {touchedBy(90, 10), {194, 9, kWidth, 21}}},
    };
    for (const AreaCase& row : cases) {
        SCOPED_TRACE(row.what);
        Scene scene;
        DrawList first(kWidth, kHeight), second(kWidth, kHeight);
        threeSquares(first, scene);
        row.second(second, scene);
        std::vector<PixelRect> areas = changedAreas(first, second);
        std::vector<PixelRect> expected = row.expected;
        auto byCorner = [](const PixelRect& x, const PixelRect& y) {
            return std::tie(x.left, x.top) < std::tie(y.left, y.top);
        };
        std::sort(areas.begin(), areas.end(), byCorner);
        std::sort(expected.begin(), expected.end(), byCorner);
        EXPECT_EQ(areas, expected);
    }
}

TEST(ChangedAreas, ManyScatteredChangesBecomeTheirCommonBox) {
    stage::RefPtr<stage::Texture> texture = picture();
    DrawList first(kWidth, kHeight), second(kWidth, kHeight);
    for (int i = 0; i < 12; ++i) {
        first.drawTexture(*texture, square(static_cast<float>(i * 15), 10), {});
        second.drawTexture(*texture, square(static_cast<float>(i * 15), 10 + static_cast<float>(i % 2) * 60),
                           {});
    }
    const std::vector<PixelRect> areas = changedAreas(first, second);
    ASSERT_EQ(areas.size(), 1u);
    EXPECT_EQ(areas.front(), (PixelRect{14, 9, 176, 81}));
}

} // namespace
