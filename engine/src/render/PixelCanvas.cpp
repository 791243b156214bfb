#include "render/PixelCanvas.h"

#include "render/SourcePictures.h"
#include "stage/render/Texture.h"

#include <cmath>
#include <pixman.h>

namespace stage::render {

namespace {

constexpr float kNearlyZero = 1e-4f;

pixman_color_t premultipliedColour(Rgba colour) {
    auto wide = [&](std::uint8_t channel) {
        return static_cast<std::uint16_t>((channel * colour.a + 127) / 255 * 257);
    };
    return {wide(colour.r), wide(colour.g), wide(colour.b), static_cast<std::uint16_t>(colour.a * 257)};
}

/// Where a picture of `width` × `height` pixels lands: its top-left corner and how one pixel step to
/// the right and one down in the picture move on the frame.
struct Placement {
    PixelPoint origin;
    PixelPoint across;
    PixelPoint down;
};

Placement placementOf(const PixelQuad& quad, int width, int height) {
    const PixelPoint& bottomLeft = quad[0];
    const PixelPoint& topRight = quad[2];
    const PixelPoint& topLeft = quad[3];
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {topLeft,
            {(topRight.x - topLeft.x) / w, (topRight.y - topLeft.y) / w},
            {(bottomLeft.x - topLeft.x) / h, (bottomLeft.y - topLeft.y) / h}};
}

bool upright(const Placement& placement) {
    return std::fabs(placement.across.y) < kNearlyZero && std::fabs(placement.down.x) < kNearlyZero &&
           placement.across.x > 0 && placement.down.y > 0;
}

/// An upright quad's pixels: its edges rounded to the nearest pixel boundary.
pixman_box32_t roundedBox(const PixelQuad& quad) {
    return {
        static_cast<std::int32_t>(std::lround(quad[3].x)), static_cast<std::int32_t>(std::lround(quad[3].y)),
        static_cast<std::int32_t>(std::lround(quad[1].x)), static_cast<std::int32_t>(std::lround(quad[1].y))};
}

/// Frame pixels to picture pixels, the inverse of the placement; false when the quad has no area.
bool frameToPicture(const Placement& placement, pixman_transform_t& transform) {
    pixman_f_transform_t forward;
    pixman_f_transform_init_identity(&forward);
    forward.m[0][0] = placement.across.x;
    forward.m[0][1] = placement.down.x;
    forward.m[0][2] = placement.origin.x;
    forward.m[1][0] = placement.across.y;
    forward.m[1][1] = placement.down.y;
    forward.m[1][2] = placement.origin.y;
    pixman_f_transform_t inverse;
    return pixman_f_transform_invert(&inverse, &forward) &&
           pixman_transform_from_pixman_f_transform(&transform, &inverse);
}

/// `source` through `mask` onto `target` over `box`, tinted: a white tint is the mask's alpha; a
/// coloured one first takes the picture's coverage out of the target, then adds the tinted picture.
void compositeTinted(pixman_image_t* source, bool opaqueSource, Rgba tint, pixman_image_t* target,
                     const pixman_box32_t& box) {
    const int width = box.x2 - box.x1, height = box.y2 - box.y1;
    if (width <= 0 || height <= 0) return;
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255;
    if (white && tint.a == 255) {
        pixman_image_composite32(opaqueSource ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, source, nullptr, target,
                                 box.x1, box.y1, 0, 0, box.x1, box.y1, width, height);
        return;
    }
    const pixman_color_t alpha{0, 0, 0, static_cast<std::uint16_t>(tint.a * 257)};
    pixman_image_t* coverage = pixman_image_create_solid_fill(&alpha);
    if (white) {
        pixman_image_composite32(PIXMAN_OP_OVER, source, coverage, target, box.x1, box.y1, 0, 0, box.x1,
                                 box.y1, width, height);
    } else {
        const pixman_color_t colour = premultipliedColour(tint);
        pixman_image_t* tinting = pixman_image_create_solid_fill(&colour);
        pixman_image_set_component_alpha(tinting, 1);
        pixman_image_composite32(PIXMAN_OP_OUT_REVERSE, source, coverage, target, box.x1, box.y1, 0, 0,
                                 box.x1, box.y1, width, height);
        pixman_image_composite32(PIXMAN_OP_ADD, source, tinting, target, box.x1, box.y1, 0, 0, box.x1, box.y1,
                                 width, height);
        pixman_image_unref(tinting);
    }
    pixman_image_unref(coverage);
}

} // namespace

PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height, int pitch,
                         const SourcePictures& sources)
    : width_(width), height_(height),
      target_(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels, pitch)), sources_(sources) {}

PixelCanvas::~PixelCanvas() {
    pixman_image_unref(target_);
}

void PixelCanvas::clipTo(const std::vector<PixelRect>& areas) {
    if (areas.empty()) {
        pixman_image_set_clip_region32(target_, nullptr);
        return;
    }
    std::vector<pixman_box32_t> boxes;
    for (const PixelRect& area : areas)
        boxes.push_back({area.left, area.top, area.right, area.bottom});
    pixman_region32_t region;
    pixman_region32_init_rects(&region, boxes.data(), static_cast<int>(boxes.size()));
    pixman_image_set_clip_region32(target_, &region);
    pixman_region32_fini(&region);
}

void PixelCanvas::clear(Rgba colour) {
    const pixman_color_t fill = premultipliedColour({colour.r, colour.g, colour.b, 255});
    const pixman_rectangle16_t whole{0, 0, static_cast<std::uint16_t>(width_),
                                     static_cast<std::uint16_t>(height_)};
    pixman_image_fill_rectangles(PIXMAN_OP_SRC, target_, &fill, 1, &whole);
}

void PixelCanvas::drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) {
    if (tint.a == 0) return;
    const SourcePicture* picture = sources_.find(texture.id());
    if (!picture || picture->width <= 0 || picture->height <= 0) return;
    const Placement placement = placementOf(quad, picture->width, picture->height);
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, picture->width, picture->height,
                                                      picture->pixels, picture->pitch);
    pixman_box32_t box;
    bool opaqueCover = false;
    if (upright(placement)) {
        box = roundedBox(quad);
        const int width = box.x2 - box.x1, height = box.y2 - box.y1;
        pixman_transform_t transform;
        if (width == picture->width && height == picture->height) {
            pixman_transform_init_translate(&transform, pixman_int_to_fixed(-box.x1),
                                            pixman_int_to_fixed(-box.y1));
            pixman_image_set_filter(source, PIXMAN_FILTER_NEAREST, nullptr, 0);
        } else if (width > 0 && height > 0) {
            // The picture spread exactly over its rounded box, its edge pixels held out to the edges.
            pixman_f_transform_t scale;
            pixman_f_transform_init_scale(&scale, static_cast<double>(picture->width) / width,
                                          static_cast<double>(picture->height) / height);
            pixman_f_transform_t shift;
            pixman_f_transform_init_translate(&shift, -box.x1, -box.y1);
            pixman_f_transform_multiply(&scale, &scale, &shift);
            pixman_transform_from_pixman_f_transform(&transform, &scale);
            pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
            pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        }
        pixman_image_set_transform(source, &transform);
        opaqueCover = picture->opaque;
    } else {
        pixman_transform_t transform;
        if (!frameToPicture(placement, transform)) {
            pixman_image_unref(source);
            return;
        }
        const PixelRect bounds = boundsOf(quad, width_, height_);
        box = {bounds.left, bounds.top, bounds.right, bounds.bottom};
        pixman_image_set_transform(source, &transform);
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    compositeTinted(source, opaqueCover, tint, target_, box);
    pixman_image_unref(source);
}

void PixelCanvas::fillQuad(const PixelQuad& quad, Rgba colour) {
    if (colour.a == 0) return;
    const pixman_color_t fill = premultipliedColour(colour);
    const pixman_op_t op = colour.a == 255 ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
    const Placement placement = placementOf(quad, 1, 1);
    const bool axisAligned =
        std::fabs(placement.across.y) < kNearlyZero && std::fabs(placement.down.x) < kNearlyZero;
    if (axisAligned) {
        // Whichever way its corners run: its box, rounded to whole pixels.
        const float left = std::fmin(quad[0].x, quad[2].x), right = std::fmax(quad[0].x, quad[2].x);
        const float top = std::fmin(quad[0].y, quad[2].y), bottom = std::fmax(quad[0].y, quad[2].y);
        const pixman_box32_t box{
            static_cast<std::int32_t>(std::lround(left)), static_cast<std::int32_t>(std::lround(top)),
            static_cast<std::int32_t>(std::lround(right)), static_cast<std::int32_t>(std::lround(bottom))};
        pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
        if (box.x2 > box.x1 && box.y2 > box.y1)
            pixman_image_composite32(op, solid, nullptr, target_, 0, 0, 0, 0, box.x1, box.y1, box.x2 - box.x1,
                                     box.y2 - box.y1);
        pixman_image_unref(solid);
        return;
    }
    auto point = [](const PixelPoint& p) {
        return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
    };
    const pixman_triangle_t halves[2] = {{point(quad[0]), point(quad[1]), point(quad[2])},
                                         {point(quad[0]), point(quad[2]), point(quad[3])}};
    pixman_image_t* solid = pixman_image_create_solid_fill(&fill);
    pixman_composite_triangles(PIXMAN_OP_OVER, solid, target_, PIXMAN_a8, 0, 0, 0, 0, 2, halves);
    pixman_image_unref(solid);
}

} // namespace stage::render
