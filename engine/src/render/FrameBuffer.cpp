#include "stage/render/FrameBuffer.h"

#include <SDL2/SDL.h>
#include <cassert>

namespace stage {

int FrameBuffer::width() const {
    return surface_ ? surface_->w : 0;
}
int FrameBuffer::height() const {
    return surface_ ? surface_->h : 0;
}
int FrameBuffer::pitch() const {
    return surface_ ? surface_->pitch : 0;
}

const std::uint32_t* FrameBuffer::row(int y) const {
    assert(surface_ && y >= 0 && y < surface_->h);
    return reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(surface_->pixels) +
                                                  y * surface_->pitch);
}

Color4B FrameBuffer::pixel(int x, int y) const {
    assert(x >= 0 && x < width());
    const std::uint32_t argb = row(y)[x];
    return Color4B(static_cast<std::uint8_t>(argb >> 16), static_cast<std::uint8_t>(argb >> 8),
                   static_cast<std::uint8_t>(argb), static_cast<std::uint8_t>(argb >> 24));
}

Image FrameBuffer::toImage() const {
    Image image(width(), height());
    for (int y = 0; y < height(); ++y) {
        for (int x = 0; x < width(); ++x) {
            const Color4B colour = pixel(x, y);
            image.setPixel(x, y, {colour.r, colour.g, colour.b, colour.a});
        }
    }
    return image;
}

} // namespace stage
