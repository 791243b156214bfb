#pragma once
// Draws the running scene through an SDL renderer: in the browser the GLES2 one on the page's WebGL
// canvas, so that the graphics chip does the blending, scaling and turning. The frame is recorded with
// the same draws as the software renderer's and replayed, then presented. On a window that loses its
// pixels with each frame shown the whole list is replayed every time; on one that keeps them (a WebGL
// canvas that preserves its drawing buffer, SDL's software renderer) only the draws that reach the
// box around the areas that changed since the last frame, clipped to it: the chip then fills a tile's
// flight, not the whole screen again. The director calls `drawFrame` only when something visible
// changed, so an idle frame presents nothing and the window keeps showing the last one. Each texture
// is uploaded the first time it is drawn and kept until it goes. A screen capture is drawn on the
// device too, into a render target read back (`captureToImage` asks the director's device renderer).
//
// Ownership: the director owns the renderer; the renderer owns the window it made, or draws through an
// SDL renderer its caller keeps alive. Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/io/Image.h"
#include "stage/scene/FrameRenderer.h"

#include <memory>
#include <optional>
#include <vector>

struct SDL_Renderer;

namespace stage {

namespace render {
class DrawList;
class SdlCanvas;
struct PixelRect;
} // namespace render

class DeviceRenderer : public FrameRenderer {
  public:
    /// What the window holds when the next frame is drawn: nothing to rely on, or the last frame.
    enum class WindowPixels { LostEachFrame, KeptBetweenFrames };

    /// On a new window of `width` × `height` pixels drawn by the graphics chip (the page's canvas in the
    /// browser); null, with one log line, when there is no such renderer here.
    static std::unique_ptr<DeviceRenderer> onNewWindow(int width, int height, WindowPixels pixels,
                                                       Color3B background = Color3B::Black);
    /// Through `renderer`, which the caller owns and keeps alive for the device renderer's life.
    static std::unique_ptr<DeviceRenderer> onRenderer(SDL_Renderer* renderer, WindowPixels pixels,
                                                      Color3B background = Color3B::Black);
    ~DeviceRenderer() override;
    DeviceRenderer(const DeviceRenderer&) = delete;
    DeviceRenderer& operator=(const DeviceRenderer&) = delete;

    void drawFrame(Node& runningSceneOrTransition) override;
    void repaintWhole() override;
    /// `frame` drawn into a render target of its size on the device and read back as an image (RGBA);
    /// nothing, with one log line, when the device cannot. The window keeps what it shows.
    std::optional<Image> capture(const render::DrawList& frame);

    unsigned long framesDrawn() const { return framesDrawn_; }
    /// Draws replayed so far (a counter for tests and benchmarks).
    int drawCalls() const;
    /// Textures uploaded to the device and still alive.
    std::size_t deviceTextures() const;

  private:
    class Window;
    DeviceRenderer(std::unique_ptr<Window> window, SDL_Renderer* renderer, WindowPixels pixels,
                   Color3B background);
    /// Where `frame` must be drawn: where it differs from the frame drawn last, or everywhere.
    std::vector<render::PixelRect> areasToDraw(const render::DrawList& frame) const;

    std::unique_ptr<Window> window_; // before the canvas: its textures go before the window's renderer
    std::unique_ptr<render::SdlCanvas> canvas_;
    SDL_Renderer* renderer_;
    WindowPixels pixels_;
    Color3B background_;
    std::unique_ptr<render::DrawList> kept_; // the frame drawn last, while the window keeps it
    unsigned long framesDrawn_ = 0;
};

} // namespace stage
