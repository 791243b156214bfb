#pragma once
// Where a turned picture can change the frame. Its box (the frame pixels its corners span) is up to
// twice its own area, and compositing the box's empty corners costs as much as its pixels: so the box
// is cut into strips of a few rows, each narrowed to the columns the picture crosses there, grown by
// the reach of its bilinear samples (half a pixel of the picture) and a frame pixel more. Outside the
// strips every sample is transparent, so compositing only the strips lands the very pixels that
// compositing the whole box lands.
//
// Threading: any.

#include "render/Canvas.h"

#include <vector>

namespace stage::render {

/// The strips of `box` that a `width` × `height` picture, its corners on `quad` (bottom left, bottom
/// right, top right, top left, as a parallelogram), may change; top to bottom, none empty.
std::vector<PixelRect> turnedStrips(const PixelQuad& quad, int width, int height, const PixelRect& box);

} // namespace stage::render
