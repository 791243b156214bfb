#pragma once
// Paints onto frame pixels in memory with pixman: a picture that lands upright and at its own size is
// copied (opaque pictures without blending), one scaled upright is sampled once with its edges held,
// and a turned or mirrored one goes through a one-pass affine bilinear blend with soft edges. A tint is
// a mask on that one pass; only a coloured tint (not white) takes a second pass over the same pixels.
//
// A canvas paints into rows it does not own (the renderer's frame) and reads the pictures of a shared
// `SourcePictures`, so several canvases over one frame may paint disjoint bands at once: each pixel
// comes out the same whichever canvas paints it.
//
// Threading: one thread per canvas, and canvases painting at once each with `PixmanImages` of their own;
// see `SourcePictures` for the pictures.

#include "render/Canvas.h"
#include "render/KeptPictures.h"

#include <cstdint>
#include <optional>
#include <vector>

typedef union pixman_image pixman_image_t;

namespace stage::render {

class PixmanImages;
class SourcePictures;
struct SourcePicture;

/// How a picture drawn onto `quad` of a `width` × `height` frame is kept: nothing when it is copied
/// as it is, since then there is nothing to keep.
std::optional<KeptKey> keptKeyOf(const SourcePicture& picture, std::uint64_t textureId, const PixelQuad& quad,
                                 Rgba tint, int width, int height);
/// The picture resampled onto `quad` and tinted, alone in a picture of the box it touches.
KeptPicture keptPictureOf(const SourcePicture& picture, const PixelQuad& quad, Rgba tint, int width,
                          int height);

class PixelCanvas : public Canvas {
  public:
    /// Paints into `pixels`, premultiplied ARGB rows `pitch` bytes apart, reading `sources` and, when
    /// given, the resampled pictures `kept` holds, through the painting thread's `images` (room is made
    /// in them first).
    PixelCanvas(std::uint32_t* pixels, int width, int height, int pitch, const SourcePictures& sources,
                PixmanImages& images, const KeptPictures* kept = nullptr);
    ~PixelCanvas() override;
    PixelCanvas(const PixelCanvas&) = delete;
    PixelCanvas& operator=(const PixelCanvas&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void clipTo(const std::vector<PixelRect>& areas) override;
    void clear(Rgba colour) override;
    /// Draws a texture whose picture `sources` holds (others are left out).
    void drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) override;
    void fillQuad(const PixelQuad& quad, Rgba colour) override;
    void finish() override {}

  private:
    /// A kept picture copied, blended or left out run by run, inside the clip.
    void paintKept(const KeptPicture& kept);
    /// Columns [left, right) of the kept picture's part of frame row `y`, which starts at `row`; `image`
    /// holds the kept pixels for pixman.
    void paintKeptRow(const KeptPicture& kept, pixman_image_t* image, int y, int left, int right,
                      std::uint32_t* row);

    int width_;
    int height_;
    std::uint32_t* pixels_;
    int pitch_;
    std::vector<PixelRect> clip_; // disjoint; the whole canvas when empty
    pixman_image_t* target_;
    const SourcePictures& sources_;
    PixmanImages& images_;
    const KeptPictures* kept_;
};

} // namespace stage::render
