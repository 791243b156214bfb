#pragma once
// A kept picture's rows as runs: the stretches where it is clear are left out, those where it is opaque
// are copied onto the frame, and only the rest is blended. A button's middle is then a copy, and the
// empty space around a label costs nothing. Painting by runs lands the very pixels of blending the whole
// row: a clear pixel leaves the frame as it is, an opaque one replaces it, and the blend here is the one
// pixman's over does, rounding included.
//
// Threading: made on the main thread, then only read, from any painting thread.

#include <cstdint>
#include <span>
#include <vector>

namespace stage::render {

/// Columns [begin, end) of a picture's row, copied when `opaque`, else blended.
struct PixelRun {
    int begin = 0;
    int end = 0;
    bool opaque = false;
    friend bool operator==(const PixelRun&, const PixelRun&) = default;
};

class PixelRuns {
  public:
    PixelRuns() = default;
    /// The runs of `height` rows of premultiplied pixels, `width` a row.
    PixelRuns(const std::uint32_t* pixels, int width, int height);

    std::span<const PixelRun> row(int y) const;

  private:
    std::vector<PixelRun> runs_;
    std::vector<std::uint32_t> rowStarts_; // row y's runs: [rowStarts_[y], rowStarts_[y + 1])
};

/// Premultiplied `picture` over `count` frame pixels, as pixman's over blends them.
void blendOver(std::uint32_t* frame, const std::uint32_t* picture, int count);

} // namespace stage::render
