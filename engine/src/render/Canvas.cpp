#include "render/Canvas.h"

#include <algorithm>
#include <cmath>

namespace stage::render {

Canvas::~Canvas() = default;

PixelRect boundsOf(const PixelQuad& quad, int width, int height) {
    float left = quad[0].x, right = quad[0].x, top = quad[0].y, bottom = quad[0].y;
    for (const PixelPoint& corner : quad) {
        left = std::fmin(left, corner.x);
        right = std::fmax(right, corner.x);
        top = std::fmin(top, corner.y);
        bottom = std::fmax(bottom, corner.y);
    }
    // A pixel of soft edge on every side, for the bilinear edges of turned pictures.
    const PixelRect touched{static_cast<int>(std::floor(left)) - 1, static_cast<int>(std::floor(top)) - 1,
                            static_cast<int>(std::ceil(right)) + 1, static_cast<int>(std::ceil(bottom)) + 1};
    return intersect(touched, {0, 0, width, height});
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const PixelRect common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                           std::min(a.bottom, b.bottom)};
    return common.empty() ? PixelRect{} : common;
}

} // namespace stage::render
