#pragma once
// A canvas that paints through an SDL renderer: the browser's GLES2 one, or SDL's software renderer
// over a frame buffer of its own. The clip is one rectangle, the box around the areas asked for.
//
// Drawing picks the cheapest path SDL offers for each quad: a plain copy when the quad is an upright
// rectangle, a rotated copy when it is a turned rectangle, and triangle geometry (tint in the vertex
// colours) only for skewed shapes, which the software renderer draws far more slowly. Turned and skewed
// pictures are drawn filtered, from copies whose edges fade (DeviceTextures).
//
// Threading: main thread only.

#include "render/Canvas.h"
#include "render/DeviceTextures.h"

#include <memory>

struct SDL_Surface;
struct SDL_Renderer;

namespace stage::render {

/// How many draw calls of each kind the canvas made since it was made; tests and benchmarks read it.
struct DrawCounts {
    int copies = 0;
    int rotatedCopies = 0;
    int geometry = 0;
    int fills = 0;
    int clears = 0;
    int total() const { return copies + rotatedCopies + geometry + fills; }
};

class SdlCanvas : public Canvas {
  public:
    /// A software-rendered canvas of `width` × `height` pixels; null (with one log line) when SDL
    /// cannot make one.
    static std::unique_ptr<SdlCanvas> create(int width, int height);
    /// A canvas over `renderer`'s output, which the caller owns and keeps alive for the canvas's life.
    static std::unique_ptr<SdlCanvas> onRenderer(SDL_Renderer* renderer);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    int width() const override;
    int height() const override;
    void clipTo(const std::vector<PixelRect>& areas) override;
    void clear(Rgba colour) override;
    void drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) override;
    void fillQuad(const PixelQuad& quad, Rgba colour) override;
    void finish() override;

    /// The software canvas's pixels, ARGB8888 rows of `width` pixels (pitch may be wider); null over
    /// a renderer of the caller's.
    SDL_Surface* surface() const { return surface_; }
    const DrawCounts& counts() const { return counts_; }
    /// Textures uploaded to this canvas's renderer and still alive.
    std::size_t deviceCopies() const { return textures_->size(); }

  private:
    SdlCanvas(SDL_Surface* surface, SDL_Renderer* renderer, bool ownsRenderer);
    void drawUpright(const Texture& texture, const PixelRect& pixels, Rgba tint);
    void drawGeometry(SDL_Texture* texture, const PixelQuad& quad, Rgba colour);

    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
    bool ownsRenderer_;
    std::unique_ptr<DeviceTextures> textures_;
    DrawCounts counts_;
};

} // namespace stage::render
