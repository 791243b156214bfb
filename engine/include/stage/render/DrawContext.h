#pragma once
// What a node's `draw` draws with: the frame buffer of this frame and the mapping from design points
// to its pixels. A node draws itself in its own space (origin at its bottom-left corner, y up); the
// context places that on screen through the node's full transform down the tree.
//
// Made by the renderer for one frame (or one capture); nodes never keep it.
//
// Threading: main thread only.

#include "stage/core/Geometry.h"

namespace stage {

class Node;
class Texture;

namespace render {
class Canvas;
}

class DrawContext {
  public:
    /// `designToPixels` maps the design area onto the canvas (y flipped: pixels count downwards).
    DrawContext(render::Canvas& canvas, const AffineTransform& designToPixels);

    /// Draws the whole `texture` stretched over `area` of a node's space (`nodeToPixels` of that node),
    /// colour and alpha multiplied by `tint`.
    void drawTexture(const AffineTransform& nodeToPixels, const Texture& texture, const Rect& area,
                     Color4B tint);
    /// Fills `area` of a node's space with `colour`, blended by its alpha.
    void fillRect(const AffineTransform& nodeToPixels, const Rect& area, Color4B colour);
    /// Fills the whole canvas, blended by the colour's alpha (a fade's veil).
    void fillScreen(Color4B colour);

    /// A node's space to frame pixels: its full transform down the tree, then the design mapping.
    AffineTransform nodeToPixels(const Node& node) const;

  private:
    render::Canvas& canvas_;
    AffineTransform designToPixels_;
};

} // namespace stage
