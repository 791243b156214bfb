#include "stage/core/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace stage {

namespace {
float radians(float degrees) {
    return degrees * std::numbers::pi_v<float> / 180.0f;
}
} // namespace

float Vec2::length() const {
    return std::hypot(x, y);
}

AffineTransform AffineTransform::translation(Vec2 offset) {
    return {1, 0, 0, 1, offset.x, offset.y};
}

AffineTransform AffineTransform::scaling(float sx, float sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotationDegrees(float degrees) {
    // Clockwise on a y-up screen.
    const float r = radians(degrees);
    const float cosine = std::cos(r);
    const float sine = std::sin(r);
    return {cosine, -sine, sine, cosine, 0, 0};
}

AffineTransform AffineTransform::skewDegrees(float skewX, float skewY) {
    return {1, std::tan(radians(skewY)), std::tan(radians(skewX)), 1, 0, 0};
}

Rect AffineTransform::apply(const Rect& r) const {
    const Vec2 corners[] = {apply(Vec2(r.minX(), r.minY())), apply(Vec2(r.maxX(), r.minY())),
                            apply(Vec2(r.minX(), r.maxY())), apply(Vec2(r.maxX(), r.maxY()))};
    Vec2 low = corners[0];
    Vec2 high = corners[0];
    for (const Vec2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low, Size(high.x - low.x, high.y - low.y)};
}

AffineTransform AffineTransform::operator*(const AffineTransform& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

AffineTransform AffineTransform::inverted() const {
    const float determinant = a * d - b * c;
    if (determinant == 0) {
        // A node scaled to nothing covers no point: map everything to NaN so no hit test passes.
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan, nan, nan, nan, nan};
    }
    return {d / determinant,
            -b / determinant,
            -c / determinant,
            a / determinant,
            (c * ty - d * tx) / determinant,
            (b * tx - a * ty) / determinant};
}

} // namespace stage
