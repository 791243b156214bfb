#pragma once
// What the director calls to draw a frame. The rendering backend implements it; headless runs have none.

namespace stage {

class Node;

class FrameRenderer {
  public:
    virtual ~FrameRenderer();
    /// Draws the running scene, or a `TransitionFade` while a fade runs.
    virtual void drawFrame(Node& runningSceneOrTransition) = 0;
    /// The next frame is drawn whole, as if nothing were kept (after the host lost its surface). A
    /// renderer that keeps nothing of the last frame has nothing to forget.
    virtual void repaintWhole() {}
};

} // namespace stage
