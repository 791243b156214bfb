#pragma once
// One frame's draws, recorded in order instead of painted: the renderer compares a frame's list with
// the last one's to find what changed, and paints only there, over the frame it kept.
//
// A draw holds its texture by pointer and id. The pointer is read only while the frame that recorded
// it is painted (the nodes keep their textures alive for that long); a kept list is only compared, by
// id, and a texture id is never reused.
//
// Threading: main thread only; a finished list may be painted from several threads at once.

#include "render/Canvas.h"

#include <optional>
#include <vector>

namespace stage::render {

struct Draw {
    enum class Kind : std::uint8_t { Texture, Fill, Clear };
    Kind kind = Kind::Fill;
    const Texture* texture = nullptr; // Texture draws only; see above for how long it may be read
    std::uint64_t textureId = 0;
    PixelQuad quad{};
    Rgba colour;
    PixelRect bounds;                    // every pixel the draw may touch
    std::optional<PixelRect> uprightBox; // an upright picture's box (`uprightBoxOf`), which alone places it
    /// Same inputs, so the same pixels: an upright picture that moved or grew by less than a pixel's
    /// rounding paints what it painted before.
    bool sameAs(const Draw& other) const {
        if (kind != other.kind || textureId != other.textureId || colour != other.colour) return false;
        if (uprightBox && other.uprightBox) return *uprightBox == *other.uprightBox;
        return quad == other.quad && bounds == other.bounds;
    }
};

class DrawList : public Canvas {
  public:
    DrawList(int width, int height) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void clipTo(const std::vector<PixelRect>&) override {} // a list records the whole frame
    void clear(Rgba colour) override;
    void drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) override;
    void fillQuad(const PixelQuad& quad, Rgba colour) override;
    void finish() override {}

    const std::vector<Draw>& draws() const { return draws_; }
    /// Paints the draws from the `first` on that reach into `area` onto `canvas`, in order (the canvas
    /// clips).
    void paint(Canvas& canvas, const PixelRect& area, std::size_t first = 0) const;

  private:
    int width_;
    int height_;
    std::vector<Draw> draws_;
};

/// Where two frames of `width` × `height` may differ: for each draw that differs, or that only one
/// frame has, the pixels it touched in either. At most a few rectangles, merged where they overlap;
/// many small ones become their common box.
std::vector<PixelRect> changedAreas(const DrawList& before, const DrawList& after);

} // namespace stage::render
