#include "render/TurnedStrips.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace stage::render {

namespace {

// Rows per strip: fewer cut the corners closer, but each strip is one more composite.
constexpr int kStripRows = 16;

struct Point {
    double x, y;
};

/// The picture's corners pushed out by half a pixel of its own on every side: as far as its bilinear
/// samples reach.
std::array<Point, 4> reachOf(const PixelQuad& quad, int width, int height) {
    const Point topLeft{quad[3].x, quad[3].y};
    const Point across{quad[2].x - topLeft.x, quad[2].y - topLeft.y}; // the whole top edge
    const Point down{quad[0].x - topLeft.x, quad[0].y - topLeft.y};   // the whole left edge
    const double a = 0.5 / width, d = 0.5 / height;
    auto at = [&](double u, double v) {
        return Point{topLeft.x + across.x * u + down.x * v, topLeft.y + across.y * u + down.y * v};
    };
    return {at(-a, -d), at(1 + a, -d), at(1 + a, 1 + d), at(-a, 1 + d)};
}

} // namespace

std::vector<PixelRect> turnedStrips(const PixelQuad& quad, int width, int height, const PixelRect& box) {
    std::vector<PixelRect> strips;
    if (width <= 0 || height <= 0 || box.empty()) return strips;
    const std::array<Point, 4> corners = reachOf(quad, width, height);
    for (int top = box.top; top < box.bottom; top += kStripRows) {
        const int bottom = std::min(top + kStripRows, box.bottom);
        double left = std::numeric_limits<double>::infinity(), right = -left;
        auto take = [&](double x) {
            left = std::min(left, x);
            right = std::max(right, x);
        };
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const Point& p = corners[i];
            const Point& q = corners[(i + 1) % corners.size()];
            if (p.y >= top && p.y <= bottom) take(p.x);
            for (const double y : {static_cast<double>(top), static_cast<double>(bottom)})
                if ((p.y - y) * (q.y - y) < 0) take(p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y));
        }
        if (left > right) continue; // the picture misses these rows
        const PixelRect strip = intersect(
            {static_cast<int>(std::floor(left)) - 1, top, static_cast<int>(std::ceil(right)) + 1, bottom},
            box);
        if (!strip.empty()) strips.push_back(strip);
    }
    return strips;
}

} // namespace stage::render
