#pragma once
// Draws the running scene into a software frame buffer the size of the host's surface (the graphics
// view's frame size), through the view's design resolution and fit policy: exact fit stretches the
// design area over the frame, no border scales it uniformly by the larger factor, centred, and crops
// what overhangs. A fade is drawn as the scene it shows under a veil of its colour.
//
// The director calls `drawFrame` only when something visible changed; an idle frame leaves the buffer
// as it was, and `framesDrawn` does not move.
//
// Ownership: the director owns the renderer (`Director::setFrameRenderer`); the frame buffer belongs
// to the renderer. Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/render/FrameBuffer.h"
#include "stage/scene/FrameRenderer.h"

#include <memory>

namespace stage {

namespace render {
class Canvas;
}

class SoftwareRenderer : public FrameRenderer {
  public:
    /// Default: black behind the scene.
    explicit SoftwareRenderer(Color3B background = Color3B::Black);
    ~SoftwareRenderer() override;

    void drawFrame(Node& runningSceneOrTransition) override;

    /// The last frame drawn; empty before the first.
    FrameBuffer frameBuffer() const;
    unsigned long framesDrawn() const { return framesDrawn_; }
    /// Draw calls made into the frame buffer so far (quads and fills; a counter for tests and benchmarks).
    int drawCalls() const;

  private:
    /// A frame buffer of the view's current frame size (made again when the size changes).
    render::Canvas* canvasForFrame();

    Color3B background_;
    std::unique_ptr<render::Canvas> canvas_;
    unsigned long framesDrawn_ = 0;
};

} // namespace stage
