#pragma once
// The host's drawing surface and how the game's design resolution maps onto it.
//
// Host pixels have their origin at the top left with y growing downwards (as the host reports touches);
// design points have theirs at the bottom left with y growing upwards.
//
// Threading: main thread only.

#include "stage/core/Geometry.h"

namespace stage {

enum class ResolutionPolicy {
    /// x and y scaled independently so the design area fills the frame exactly.
    ExactFit,
    /// One uniform scale, the larger of the two, filling the frame; the overflow is cropped.
    NoBorder,
};

class GraphicsView {
  public:
    static GraphicsView& shared();

    /// The surface size in host pixels. Until a design resolution is set, it is also the design size.
    Size frameSize() const { return frameSize_; }
    void setFrameSize(float width, float height);

    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);

    /// Host pixels per design point along each axis.
    float scaleX() const;
    float scaleY() const;
    /// Where the design area lands on the surface, in pixels from the bottom left; it overhangs the frame
    /// under NoBorder.
    Rect viewport() const;
    /// The part of the design area that is on screen, in design points.
    Size visibleSize() const;
    Vec2 visibleOrigin() const;

    Vec2 hostToDesign(Vec2 hostPixels) const;
    Vec2 designToHost(Vec2 designPoint) const;

    /// Back to no frame and no design resolution.
    void reset();

  private:
    GraphicsView() = default;
    bool hasDesignResolution() const { return designSize_.width > 0 && designSize_.height > 0; }

    Size frameSize_;
    Size designSize_;
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

} // namespace stage
