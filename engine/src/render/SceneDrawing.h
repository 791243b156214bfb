#pragma once
// Shared by the frame renderer and the screen capture: how design points land on a buffer, and how a
// scene or a fade is drawn.

#include "render/DrawList.h"
#include "stage/core/Geometry.h"
#include "stage/render/DrawContext.h"

#include <optional>

namespace stage {
class Node;
}

namespace stage::render {

/// Design points to pixels of a buffer `pixelHeight` pixels high whose top row is y = 0, for a design
/// area placed at `viewport` (pixels from the bottom left) and scaled by `scaleX`, `scaleY`.
AffineTransform designToPixels(const Rect& viewport, float scaleX, float scaleY, float pixelHeight);

/// Draws a scene, or a fade as the scene it shows under a veil of its colour.
void drawSceneOrFade(Node& sceneOrTransition, DrawContext& context);

/// The draws of one frame of `width` × `height` pixels: `background` everywhere, then the scene or
/// fade placed on the pixels by `designToPixels`.
DrawList recordFrame(Node& sceneOrTransition, int width, int height, Color3B background,
                     const AffineTransform& designToPixels);

/// The draws of one frame of the graphics view's frame size, with the design area placed as the view
/// fits it; none while the view has no frame.
std::optional<DrawList> recordViewFrame(Node& sceneOrTransition, Color3B background);

} // namespace stage::render
