#pragma once
// Draws the running scene into a software frame buffer the size of the host's surface (the graphics
// view's frame size), through the view's design resolution and fit policy: exact fit stretches the
// design area over the frame, no border scales it uniformly by the larger factor, centred, and crops
// what overhangs. A fade is drawn as the scene it shows under a veil of its colour.
//
// The director calls `drawFrame` only when something visible changed; an idle frame leaves the buffer
// as it was, and `framesDrawn` does not move. A drawn frame is first recorded as a list of draws and
// compared with the last frame's: only the rectangles where the two differ are painted again, over the
// frame kept from before, and a large area is painted in horizontal bands on several threads (each
// pixel comes out the same whichever thread paints it). The host then copies only those rectangles.
//
// Ownership: the director owns the renderer (`Director::setFrameRenderer`); the frame buffer belongs
// to the renderer. Threading: main thread only (the band threads are the renderer's own).

#include "stage/core/Geometry.h"
#include "stage/render/FrameBuffer.h"
#include "stage/scene/FrameRenderer.h"

#include <memory>
#include <vector>

namespace stage {

namespace render {
class FramePainter;
struct PixelRect;
} // namespace render

/// Whole frame pixels: columns [left, right), rows [top, bottom), from the top left.
struct FrameArea {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class SoftwareRenderer : public FrameRenderer {
  public:
    /// Default: black behind the scene; as many band threads as pay on this machine (0: paint alone).
    explicit SoftwareRenderer(Color3B background = Color3B::Black, int bandThreads = -1);
    ~SoftwareRenderer() override;

    void drawFrame(Node& runningSceneOrTransition) override;

    /// The last frame drawn; empty before the first.
    FrameBuffer frameBuffer() const;
    unsigned long framesDrawn() const { return framesDrawn_; }
    /// Draws painted into the frame buffer so far (a counter for tests and benchmarks).
    int drawCalls() const;
    /// Resampled pictures kept for the frames to come (a counter for tests).
    std::size_t resampledPicturesKept() const;
    /// The areas painted since the last call, at most a few: the whole frame after the first frame or
    /// a new frame size. A host that keeps a copy of the frame updates just these.
    std::vector<FrameArea> takeChangedAreas();
    void repaintWhole() override;

  private:
    std::unique_ptr<render::FramePainter> painter_;
    Color3B background_;
    int bandThreads_;
    unsigned long framesDrawn_ = 0;
};

} // namespace stage
