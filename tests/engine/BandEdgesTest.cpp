// Bands cut where each thread has about as much to paint: rows weighed by the areas and the draws
// that cross them, every band at least a row, the bands covering the areas' box exactly.

#include "render/BandEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace stage::render; // the renderer's inner parts are what this file tests

constexpr int kWidth = 100, kHeight = 200;

PixelQuad rectangle(float left, float top, float width, float height) {
    return {{{left, top + height}, {left + width, top + height}, {left + width, top}, {left, top}}};
}

/// A row's weight, counted the long way: the areas' width there, and each draw's inside them.
long long rowWeight(const DrawList& frame, const std::vector<PixelRect>& areas, int row) {
    long long weight = 0;
    for (const PixelRect& area : areas) {
        if (row < area.top || row >= area.bottom) continue;
        weight += area.right - area.left;
        for (const Draw& draw : frame.draws()) {
            const PixelRect part = intersect(draw.bounds, area);
            if (row >= part.top && row < part.bottom) weight += part.right - part.left;
        }
    }
    return weight;
}

struct BandCase {
    const char* what;
    std::vector<PixelRect> fills; // opaque fills, one draw each
    std::vector<PixelRect> areas;
    int bands;
};

TEST(BandEdges, EachBandTakesAboutAnEvenShareOfTheWork) {
    const std::vector<PixelRect> whole{{0, 0, kWidth, kHeight}};
    const std::vector<PixelRect> busyTop(6, {10, 10, 90, 40});
    const BandCase cases[] = {
        {"nothing drawn", {}, whole, 4},
        {"a busy top", busyTop, whole, 4},
        {"a busy middle", {{0, 80, 100, 120}, {0, 90, 100, 110}, {20, 85, 60, 115}}, whole, 4},
        {"a busy bottom and an area lower down", busyTop, {{0, 30, 100, 190}}, 3},
        {"two areas far apart", {{0, 0, 100, 200}}, {{0, 0, 50, 20}, {50, 150, 100, 200}}, 4},
        {"more bands than rows", busyTop, {{0, 30, 100, 33}}, 4},
        {"one band", busyTop, whole, 1},
    };
    for (const BandCase& row : cases) {
        SCOPED_TRACE(row.what);
        DrawList frame(kWidth, kHeight);
        for (const PixelRect& fill : row.fills)
            frame.fillQuad(rectangle(static_cast<float>(fill.left), static_cast<float>(fill.top),
                                     static_cast<float>(fill.right - fill.left),
                                     static_cast<float>(fill.bottom - fill.top)),
                           {255, 0, 0, 255});
        PixelRect box;
        for (const PixelRect& area : row.areas)
            box = unite(box, area);

        const std::vector<int> edges = bandEdges(frame, row.areas, row.bands);
        const int bands = std::min(row.bands, box.bottom - box.top);
        ASSERT_EQ(edges.size(), static_cast<std::size_t>(bands) + 1);
        EXPECT_EQ(edges.front(), box.top);
        EXPECT_EQ(edges.back(), box.bottom);
        long long total = 0, heaviestRow = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            total += rowWeight(frame, row.areas, y);
            heaviestRow = std::max(heaviestRow, rowWeight(frame, row.areas, y));
        }
        for (std::size_t band = 0; band + 1 < edges.size(); ++band) {
            SCOPED_TRACE(testing::Message() << "band " << band);
            EXPECT_LT(edges[band], edges[band + 1]) << "at least a row";
            long long weight = 0;
            for (int y = edges[band]; y < edges[band + 1]; ++y)
                weight += rowWeight(frame, row.areas, y);
            EXPECT_LE(std::abs(weight - total / bands), 2 * heaviestRow);
        }
    }
}

TEST(BandEdges, ABusyTopGetsTheNarrowerBands) {
    DrawList frame(kWidth, kHeight);
    for (int i = 0; i < 9; ++i)
        frame.fillQuad(rectangle(0, 0, kWidth, 9), {255, 0, 0, 255}); // rows 0 to 9 with its soft edge
    // Rows 0 to 9 weigh 100 + 9 × 100 each, 10 000 in all; rows 10 to 199 weigh 100 each, 19 000.
    // An even share is 7 250: the first band ends once 8 rows of 1 000 pass it, the second once
    // 10 000 and 45 rows of 100 pass 14 500, the third once 10 000 and 118 rows of 100 pass 21 750.
    EXPECT_EQ(bandEdges(frame, {{0, 0, kWidth, kHeight}}, 4), (std::vector<int>{0, 8, 55, 128, 200}));
}

} // namespace
