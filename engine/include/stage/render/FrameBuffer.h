#pragma once
// A read-only view of a drawn frame: rows of 32-bit ARGB pixels (alpha in the top byte), top row
// first. The host copies it to its window; tests read single pixels.
//
// The view is valid until the renderer that made it draws at another size or goes.

#include "stage/core/Geometry.h"
#include "stage/io/Image.h"

#include <cstdint>

struct SDL_Surface;

namespace stage {

class FrameBuffer {
  public:
    FrameBuffer() = default;
    explicit FrameBuffer(const SDL_Surface* surface) : surface_(surface) {}

    bool empty() const { return surface_ == nullptr; }
    int width() const;
    int height() const;
    /// Bytes from one row to the next.
    int pitch() const;
    const std::uint32_t* row(int y) const;
    /// The pixel at column `x`, row `y` (from the top); assert-checked bounds.
    Color4B pixel(int x, int y) const;
    /// A copy of the frame as an image (RGBA), for saving; empty when the view is.
    Image toImage() const;

  private:
    const SDL_Surface* surface_ = nullptr;
};

} // namespace stage
