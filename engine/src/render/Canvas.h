#pragma once
// A software frame buffer and the SDL renderer that draws into it. Everything here speaks frame
// pixels with y pointing down; the node tree's points are turned into pixels before they get here.
//
// Drawing picks the cheapest path SDL offers for each quad: a plain copy when the quad is an upright
// rectangle, a rotated copy when it is a turned rectangle, and triangle geometry (tint in the vertex
// colours) only for skewed shapes, which the software renderer draws far more slowly.
//
// Threading: main thread only.

#include "render/DeviceTextures.h"

#include <array>
#include <cstdint>
#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace stage {
class Texture;
}

namespace stage::render {

struct PixelPoint {
    float x = 0;
    float y = 0;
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

/// How many draw calls of each kind the canvas made since it was made; tests and benchmarks read it.
struct DrawCounts {
    int copies = 0;
    int rotatedCopies = 0;
    int geometry = 0;
    int fills = 0;
    int clears = 0;
    int total() const { return copies + rotatedCopies + geometry + fills; }
};

class Canvas {
  public:
    /// A canvas of `width` × `height` pixels; null (with one log line) when SDL cannot make one.
    static std::unique_ptr<Canvas> create(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const;
    int height() const;
    void clear(Rgba colour);
    /// Draws the whole texture onto `quad`, its colour multiplied by `tint` (alpha included).
    void drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint);
    void fillQuad(const PixelQuad& quad, Rgba colour);
    /// Makes sure every draw so far has reached the pixels.
    void finish();

    /// The pixels, ARGB8888 rows of `width` pixels (pitch may be wider).
    SDL_Surface* surface() const { return surface_; }
    const DrawCounts& counts() const { return counts_; }
    /// Textures uploaded to this canvas's renderer and still alive.
    std::size_t deviceCopies() const { return textures_->size(); }

  private:
    Canvas(SDL_Surface* surface, SDL_Renderer* renderer);
    void drawGeometry(SDL_Texture* texture, const PixelQuad& quad, Rgba colour);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    std::unique_ptr<DeviceTextures> textures_;
    DrawCounts counts_;
};

} // namespace stage::render
