// A turned picture composited over the strips of its box that it can change lands the very pixels
// that compositing its whole box lands, at every angle, size and skew; and the strips leave out a
// good part of a box whose corners are empty.

#include "render/TurnedStrips.h"

#include <gtest/gtest.h>
#include <pixman.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using namespace stage::render; // the renderer's inner parts are what this file tests

constexpr int kSide = 96; // the frame's width and height

/// A see-through picture whose every pixel differs from its neighbours, premultiplied.
std::vector<std::uint32_t> patterned(int width, int height) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = 60u + static_cast<std::uint32_t>(x * 37 + y * 11) % 196u;
            const std::uint32_t grey = static_cast<std::uint32_t>(x * 29 + y * 7) % 256u * a / 255u;
            pixels[static_cast<std::size_t>(y) * width + x] =
                a << 24 | grey << 16 | (a - grey / 2) << 8 | grey / 3;
        }
    return pixels;
}

/// The corners of a `width` × `height` picture centred on `centre`, scaled, turned by `degrees` and
/// sheared along its rows by `shear`.
PixelQuad placed(int width, int height, PixelPoint centre, float scale, float degrees, float shear) {
    const double turn = degrees * std::numbers::pi / 180;
    const double c = std::cos(turn) * scale, s = std::sin(turn) * scale;
    auto at = [&](double u, double v) {
        u += shear * v;
        return PixelPoint{static_cast<float>(centre.x + c * u - s * v),
                          static_cast<float>(centre.y + s * u + c * v)};
    };
    const double w = width / 2.0, h = height / 2.0;
    return {at(-w, h), at(w, h), at(w, -h), at(-w, -h)};
}

/// `picture` composited onto an uneven frame over `boxes`, its frame pixels mapped back to its own.
std::vector<std::uint32_t> composited(std::vector<std::uint32_t> picture, int width, int height,
                                      const PixelQuad& quad, const std::vector<PixelRect>& boxes) {
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(kSide) * kSide);
    for (std::size_t i = 0; i < frame.size(); ++i)
        frame[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8 & 0xffffffu);
    // Picture to frame: the top-left corner, then one picture pixel across and one down.
    pixman_f_transform_t forward;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = (quad[2].x - quad[3].x) / width;
    forward.m[1][0] = (quad[2].y - quad[3].y) / width;
    forward.m[0][1] = (quad[0].x - quad[3].x) / height;
    forward.m[1][1] = (quad[0].y - quad[3].y) / height;
    forward.m[0][2] = quad[3].x;
    forward.m[1][2] = quad[3].y;
    pixman_f_transform_t backward;
    pixman_transform_t transform;
    EXPECT_TRUE(pixman_f_transform_invert(&backward, &forward));
    pixman_transform_from_pixman_f_transform(&transform, &backward);
    pixman_image_t* source =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, picture.data(), width * 4);
    pixman_image_set_transform(source, &transform);
    pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, kSide, kSide, frame.data(), kSide * 4);
    for (const PixelRect& box : boxes)
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, box.left, box.top, 0, 0, box.left,
                                 box.top, box.right - box.left, box.bottom - box.top);
    pixman_image_unref(target);
    pixman_image_unref(source);
    return frame;
}

struct TurnCase {
    int width, height;
    float scale, degrees, shear;
};

TEST(TurnedStrips, TheStripsLandTheVeryPixelsOfTheWholeBox) {
    std::vector<TurnCase> cases;
    for (float degrees = 1; degrees < 360; degrees += 13)
        for (float scale : {0.4f, 1.0f, 2.3f, 7.5f})
            cases.push_back({17, 11, scale, degrees, 0});
    cases.push_back({30, 4, 2, 89.5f, 0});    // a thin picture, nearly upright
    cases.push_back({12, 12, 3, 30, 0.8f});   // sheared
    cases.push_back({12, 12, -2, 200, 0.2f}); // mirrored
    cases.push_back({40, 40, 4, 45, 0});      // far past the frame's edges
    for (const TurnCase& row : cases) {
        SCOPED_TRACE(testing::Message() << row.width << "x" << row.height << " scaled " << row.scale
                                        << ", turned " << row.degrees << ", sheared " << row.shear);
        const PixelQuad quad =
            placed(row.width, row.height, {47.3f, 51.6f}, row.scale, row.degrees, row.shear);
        const PixelRect box = boundsOf(quad, kSide, kSide);
        const std::vector<PixelRect> strips = turnedStrips(quad, row.width, row.height, box);
        for (const PixelRect& strip : strips)
            EXPECT_EQ(strip, intersect(strip, box)) << "inside the box";
        const auto picture = patterned(row.width, row.height);
        EXPECT_TRUE(composited(picture, row.width, row.height, quad, strips) ==
                    composited(picture, row.width, row.height, quad, {box}));
    }
}

TEST(TurnedStrips, APictureTurnedHalfARightAngleLeavesOutMostOfItsBoxsCorners) {
    const PixelQuad quad = placed(40, 40, {48, 48}, 1.5f, 45, 0);
    const PixelRect box = boundsOf(quad, kSide, kSide);
    long long covered = 0;
    for (const PixelRect& strip : turnedStrips(quad, 40, 40, box))
        covered += strip.area();
    const double pictureArea = 60.0 * 60.0, cornersArea = box.area() - pictureArea;
    EXPECT_LT(covered - pictureArea, cornersArea / 2) << covered << " of the box's " << box.area();
}

TEST(TurnedStrips, NothingForAnEmptyBoxOrPicture) {
    const PixelQuad quad = placed(10, 10, {48, 48}, 2, 30, 0);
    EXPECT_TRUE(turnedStrips(quad, 10, 10, {}).empty());
    EXPECT_TRUE(turnedStrips(quad, 0, 10, boundsOf(quad, kSide, kSide)).empty());
    EXPECT_TRUE(turnedStrips(quad, 10, 10, {0, 0, 5, 5}).empty()) << "a box the picture misses";
}

} // namespace
