#pragma once
// What the director calls to draw a frame. The rendering backend implements it; headless runs have none.

namespace stage {

class Node;

class FrameRenderer {
  public:
    virtual ~FrameRenderer();
    /// Draws the running scene, or a `TransitionFade` while a fade runs.
    virtual void drawFrame(Node& runningSceneOrTransition) = 0;
};

} // namespace stage
