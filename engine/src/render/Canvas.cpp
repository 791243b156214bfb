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

std::optional<PixelRect> uprightBoxOf(const PixelQuad& quad, int width, int height) {
    constexpr float kNearlyZero = 1e-4f;
    const PixelPoint& bottomLeft = quad[0];
    const PixelPoint& bottomRight = quad[1];
    const PixelPoint& topRight = quad[2];
    const PixelPoint& topLeft = quad[3];
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const PixelPoint across{(topRight.x - topLeft.x) / w, (topRight.y - topLeft.y) / w};
    const PixelPoint down{(bottomLeft.x - topLeft.x) / h, (bottomLeft.y - topLeft.y) / h};
    if (!(std::fabs(across.y) < kNearlyZero && std::fabs(down.x) < kNearlyZero && across.x > 0 && down.y > 0))
        return std::nullopt;
    return PixelRect{static_cast<int>(std::lround(topLeft.x)), static_cast<int>(std::lround(topLeft.y)),
                     static_cast<int>(std::lround(bottomRight.x)),
                     static_cast<int>(std::lround(bottomRight.y))};
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

PixelRect boxAround(const std::vector<PixelRect>& areas) {
    PixelRect box;
    for (const PixelRect& area : areas)
        box = unite(box, area);
    return box;
}

PixelRect intersect(const PixelRect& a, const PixelRect& b) {
    const PixelRect common{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                           std::min(a.bottom, b.bottom)};
    return common.empty() ? PixelRect{} : common;
}

} // namespace stage::render
