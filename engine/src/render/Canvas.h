#pragma once
// What a frame is painted onto. Everything here speaks frame pixels with y pointing down; the node
// tree's points are turned into pixels before they get here. Two canvases paint: `PixelCanvas`, the
// software one of the desktop and the tests, and `SdlCanvas`, through an SDL renderer (the browser's
// GLES2 one). `DrawList` records a frame's draws to compare and paint them later.
//
// Threading: main thread only.

#include "stage/core/Ref.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace stage {
class Texture;
}

namespace stage::render {

struct PixelPoint {
    float x = 0;
    float y = 0;
    friend bool operator==(const PixelPoint&, const PixelPoint&) = default;
};

/// Corners in drawing order: bottom left, bottom right, top right, top left of the source picture.
using PixelQuad = std::array<PixelPoint, 4>;

struct Rgba {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

/// Whole pixels: columns [left, right) and rows [top, bottom).
struct PixelRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    long long area() const { return empty() ? 0 : static_cast<long long>(right - left) * (bottom - top); }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

/// The pixels a quad touches (its bounding box rounded out), inside `width` × `height`.
PixelRect boundsOf(const PixelQuad& quad, int width, int height);
/// The whole pixels a picture of `width` × `height` fills when drawn upright onto `quad` (neither turned,
/// mirrored nor sheared), its edges rounded to the nearest pixel boundary; nothing for any other quad.
/// The pixel canvas paints such a picture from this box alone, so two quads with the same box paint the
/// same pixels.
std::optional<PixelRect> uprightBoxOf(const PixelQuad& quad, int width, int height);
PixelRect unite(const PixelRect& a, const PixelRect& b);
/// The smallest rectangle holding every one of `areas`; empty for none.
PixelRect boxAround(const std::vector<PixelRect>& areas);
PixelRect intersect(const PixelRect& a, const PixelRect& b);

class Canvas {
  public:
    virtual ~Canvas();

    virtual int width() const = 0;
    virtual int height() const = 0;
    /// Paints only inside `areas` from now on; none given, the whole canvas.
    virtual void clipTo(const std::vector<PixelRect>& areas) = 0;
    /// Sets every pixel inside the clip to `colour`.
    virtual void clear(Rgba colour) = 0;
    /// Draws the whole texture onto `quad`, its colour multiplied by `tint` (alpha included).
    virtual void drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) = 0;
    virtual void fillQuad(const PixelQuad& quad, Rgba colour) = 0;
    /// Makes sure every draw so far has reached the pixels.
    virtual void finish() = 0;
};

} // namespace stage::render
