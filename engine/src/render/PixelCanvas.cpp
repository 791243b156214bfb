#include "render/PixelCanvas.h"

#include "render/PixmanImages.h"
#include "render/SourcePictures.h"
#include "render/TurnedStrips.h"
#include "stage/render/Texture.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <pixman.h>
#include <span>

namespace stage::render {

namespace {

constexpr float kNearlyZero = 1e-4f;
// A kept picture's stretch to blend at least this long goes to pixman, whose blend is quicker there;
// below it, the call would cost more than it saves.
constexpr int kLongBlend = 64;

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

bool white(Rgba tint) {
    return tint.r == 255 && tint.g == 255 && tint.b == 255;
}

/// The mask that tints a picture: none for no tint, its alpha for a white one, each channel (and the
/// alpha) for a coloured one.
pixman_image_t* tintMask(PixmanImages& images, Rgba tint) {
    if (tint == Rgba{}) return nullptr;
    if (white(tint)) return images.solid({0, 0, 0, static_cast<std::uint16_t>(tint.a * 257)}, false);
    return images.solid(premultipliedColour(tint), true);
}

/// `source` onto `target` over `box`, tinted: in one pass unless the tint is coloured, which first takes
/// the picture's coverage out of the target, then adds the tinted picture.
void compositeTinted(PixmanImages& images, pixman_image_t* source, bool opaqueSource, Rgba tint,
                     pixman_image_t* target, const pixman_box32_t& box) {
    const int width = box.x2 - box.x1, height = box.y2 - box.y1;
    if (width <= 0 || height <= 0) return;
    auto composite = [&](pixman_op_t op, pixman_image_t* mask) {
        pixman_image_composite32(op, source, mask, target, box.x1, box.y1, 0, 0, box.x1, box.y1, width,
                                 height);
    };
    pixman_image_t* mask = tintMask(images, tint);
    if (!mask) {
        composite(opaqueSource ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, nullptr);
    } else if (white(tint)) {
        composite(PIXMAN_OP_OVER, mask);
    } else {
        // none for a tint without alpha
        composite(PIXMAN_OP_OUT_REVERSE, tintMask(images, {255, 255, 255, tint.a}));
        composite(PIXMAN_OP_ADD, mask);
    }
}

/// How a picture is drawn onto a quad: the box of frame pixels it touches, how frame pixels are read
/// from it there, and whether it is resampled (a copy at its own size is not).
struct PlacedPicture {
    bool lands = false; // false: it touches no pixel
    pixman_box32_t box{};
    pixman_transform_t transform{}; // frame pixels to the picture's
    pixman_filter_t filter = PIXMAN_FILTER_NEAREST;
    pixman_repeat_t repeat = PIXMAN_REPEAT_NONE;
    bool opaqueCover = false; // opaque over the whole box
    bool resampled = false;
    bool turned = false;
};

PlacedPicture place(const SourcePicture& picture, const PixelQuad& quad, int frameWidth, int frameHeight) {
    PlacedPicture placed;
    if (picture.width <= 0 || picture.height <= 0) return placed;
    if (const std::optional<PixelRect> box = uprightBoxOf(quad, picture.width, picture.height)) {
        placed.box = {box->left, box->top, box->right, box->bottom};
        const int width = placed.box.x2 - placed.box.x1, height = placed.box.y2 - placed.box.y1;
        if (width <= 0 || height <= 0) return placed;
        placed.resampled = width != picture.width || height != picture.height;
        placed.opaqueCover = picture.opaque;
        if (!placed.resampled) {
            pixman_transform_init_translate(&placed.transform, pixman_int_to_fixed(-placed.box.x1),
                                            pixman_int_to_fixed(-placed.box.y1));
        } else {
            // The picture spread exactly over its rounded box, its edge pixels held out to the edges.
            pixman_f_transform_t scale;
            pixman_f_transform_init_scale(&scale, static_cast<double>(picture.width) / width,
                                          static_cast<double>(picture.height) / height);
            pixman_f_transform_t shift;
            pixman_f_transform_init_translate(&shift, -placed.box.x1, -placed.box.y1);
            pixman_f_transform_multiply(&scale, &scale, &shift);
            pixman_transform_from_pixman_f_transform(&placed.transform, &scale);
            placed.filter = PIXMAN_FILTER_BILINEAR;
            placed.repeat = PIXMAN_REPEAT_PAD;
        }
    } else {
        if (!frameToPicture(placementOf(quad, picture.width, picture.height), placed.transform))
            return placed;
        const PixelRect bounds = boundsOf(quad, frameWidth, frameHeight);
        if (bounds.empty()) return placed;
        placed.box = {bounds.left, bounds.top, bounds.right, bounds.bottom};
        placed.resampled = placed.turned = true;
        placed.filter = PIXMAN_FILTER_BILINEAR;
    }
    placed.lands = true;
    return placed;
}

pixman_image_t* sourceOf(PixmanImages& images, const SourcePicture& picture, const PlacedPicture& placed) {
    return images.picture(picture.pixels, picture.width, picture.height, picture.pitch, &placed.transform,
                          placed.filter, placed.repeat);
}

/// Calls `composite` with each box to composite a placed picture over: its whole box, or the strips of
/// a turned picture's box that it can change.
template <class Composite>
void forEachPart(const PlacedPicture& placed, const SourcePicture& picture, const PixelQuad& quad,
                 Composite composite) {
    if (!placed.turned) {
        composite(placed.box);
        return;
    }
    const PixelRect box{placed.box.x1, placed.box.y1, placed.box.x2, placed.box.y2};
    for (const PixelRect& strip : turnedStrips(quad, picture.width, picture.height, box))
        composite(pixman_box32_t{strip.left, strip.top, strip.right, strip.bottom});
}

KeptKey keyOf(const PlacedPicture& placed, std::uint64_t textureId, const PixelQuad& quad, Rgba tint) {
    KeptKey key;
    key.textureId = textureId;
    key.tint = tint;
    key.box = {placed.box.x1, placed.box.y1, placed.box.x2, placed.box.y2};
    if (placed.turned) key.corners = quad; // an upright picture's samples follow from its box alone
    return key;
}

} // namespace

PixelCanvas::PixelCanvas(std::uint32_t* pixels, int width, int height, int pitch,
                         const SourcePictures& sources, PixmanImages& images, const KeptPictures* kept)
    : width_(width), height_(height), pixels_(pixels), pitch_(pitch),
      target_(pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels, pitch)), sources_(sources),
      images_(images), kept_(kept) {
    images_.makeRoom();
}

PixelCanvas::~PixelCanvas() {
    pixman_image_unref(target_);
}

void PixelCanvas::clipTo(const std::vector<PixelRect>& areas) {
    clip_.clear();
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
    // The region's own boxes do not overlap, so no pixel is blended twice.
    int count = 0;
    const pixman_box32_t* disjoint = pixman_region32_rectangles(&region, &count);
    for (int i = 0; i < count; ++i)
        clip_.push_back({disjoint[i].x1, disjoint[i].y1, disjoint[i].x2, disjoint[i].y2});
    if (clip_.empty()) clip_.push_back({}); // areas that hold no pixel clip everything away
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
    if (!picture) return;
    const PlacedPicture placed = place(*picture, quad, width_, height_);
    if (!placed.lands) return;
    const KeptPicture* kept =
        kept_ && placed.resampled ? kept_->find(keyOf(placed, texture.id(), quad, tint)) : nullptr;
    if (kept) {
        paintKept(*kept);
        return;
    }
    pixman_image_t* source = sourceOf(images_, *picture, placed);
    if (!source) return;
    forEachPart(placed, *picture, quad, [&](const pixman_box32_t& part) {
        compositeTinted(images_, source, placed.opaqueCover, tint, target_, part);
    });
}

void PixelCanvas::paintKept(const KeptPicture& kept) {
    pixman_image_t* image = images_.picture(kept.pixels.data(), kept.width, kept.height, kept.width * 4,
                                            nullptr, PIXMAN_FILTER_NEAREST, PIXMAN_REPEAT_NONE);
    if (!image) return;
    const PixelRect box{kept.left, kept.top, kept.left + kept.width, kept.top + kept.height};
    const PixelRect whole{0, 0, width_, height_};
    for (const PixelRect& clip : clip_.empty() ? std::span(&whole, 1) : std::span(clip_)) {
        const PixelRect part = intersect(box, clip);
        for (int y = part.top; y < part.bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(reinterpret_cast<std::uint8_t*>(pixels_) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch_);
            paintKeptRow(kept, image, y, part.left, part.right, row);
        }
    }
}

void PixelCanvas::paintKeptRow(const KeptPicture& kept, pixman_image_t* image, int y, int left, int right,
                               std::uint32_t* row) {
    const std::uint32_t* pictureRow =
        kept.pixels.data() + static_cast<std::ptrdiff_t>(y - kept.top) * kept.width;
    for (const PixelRun& run : kept.runs.row(y - kept.top)) {
        const int begin = std::max(run.begin + kept.left, left);
        const int count = std::min(run.end + kept.left, right) - begin;
        if (count <= 0) continue;
        const std::uint32_t* picture = pictureRow + (begin - kept.left);
        if (run.opaque) {
            std::memcpy(row + begin, picture, sizeof(std::uint32_t) * static_cast<std::size_t>(count));
        } else if (count < kLongBlend) {
            blendOver(row + begin, picture, count);
        } else {
            pixman_image_composite32(PIXMAN_OP_OVER, image, nullptr, target_, begin - kept.left, y - kept.top,
                                     0, 0, begin, y, count, 1);
        }
    }
}

std::optional<KeptKey> keptKeyOf(const SourcePicture& picture, std::uint64_t textureId, const PixelQuad& quad,
                                 Rgba tint, int width, int height) {
    const PlacedPicture placed = place(picture, quad, width, height);
    if (!placed.lands || !placed.resampled) return std::nullopt;
    return keyOf(placed, textureId, quad, tint);
}

KeptPicture keptPictureOf(const SourcePicture& picture, const PixelQuad& quad, Rgba tint, int width,
                          int height) {
    KeptPicture kept;
    const PlacedPicture placed = place(picture, quad, width, height);
    if (!placed.lands) return kept;
    kept.left = placed.box.x1;
    kept.top = placed.box.y1;
    kept.width = std::max(0, placed.box.x2 - placed.box.x1);
    kept.height = std::max(0, placed.box.y2 - placed.box.y1);
    kept.pixels.assign(static_cast<std::size_t>(kept.width) * static_cast<std::size_t>(kept.height), 0);
    PixmanImages images; // kept pictures are made once, between frames
    pixman_image_t* source = sourceOf(images, picture, placed);
    pixman_image_t* image = images.picture(kept.pixels.data(), kept.width, kept.height, kept.width * 4,
                                           nullptr, PIXMAN_FILTER_NEAREST, PIXMAN_REPEAT_NONE);
    if (!source || !image) return kept;
    // The same samples as straight onto the frame: the source is read at the frame's own pixels.
    pixman_image_t* mask = tintMask(images, tint);
    forEachPart(placed, picture, quad, [&](const pixman_box32_t& part) {
        pixman_image_composite32(PIXMAN_OP_SRC, source, mask, image, part.x1, part.y1, 0, 0,
                                 part.x1 - kept.left, part.y1 - kept.top, part.x2 - part.x1,
                                 part.y2 - part.y1);
    });
    kept.runs = PixelRuns(kept.pixels.data(), kept.width, kept.height);
    return kept;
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
        if (box.x2 > box.x1 && box.y2 > box.y1)
            pixman_image_composite32(op, images_.solid(fill, false), nullptr, target_, 0, 0, 0, 0, box.x1,
                                     box.y1, box.x2 - box.x1, box.y2 - box.y1);
        return;
    }
    auto point = [](const PixelPoint& p) {
        return pixman_point_fixed_t{pixman_double_to_fixed(p.x), pixman_double_to_fixed(p.y)};
    };
    const pixman_triangle_t halves[2] = {{point(quad[0]), point(quad[1]), point(quad[2])},
                                         {point(quad[0]), point(quad[2]), point(quad[3])}};
    pixman_composite_triangles(PIXMAN_OP_OVER, images_.solid(fill, false), target_, PIXMAN_a8, 0, 0, 0, 0, 2,
                               halves);
}

} // namespace stage::render
