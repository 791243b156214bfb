#pragma once
// Off-screen drawing: a node tree (usually the running scene) drawn into a picture of its own size,
// away from the frame the player sees. The share dialog takes its screenshot this way: it hides
// itself, captures the running scene and shows itself again.
//
// The design area is stretched over the target exactly (the window's points onto the target's
// pixels), so a target of the window's size in points holds the whole screen one pixel per point.
//
// Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/io/Image.h"

#include <optional>

namespace stage {

class Node;

/// What a capture draws into. Defaults: the window's size in points, black behind the scene.
struct RenderTargetOptions {
    int width = 0;  // pixels; 0 = the window's width in points (cut to a whole number)
    int height = 0; // pixels; 0 = the window's height in points
    Color3B background = Color3B::Black;
};

/// Draws `sceneOrTransition` (its visible nodes) into an off-screen target and turns it into an image.
/// Nothing, with one log line, when the target cannot be made (no window size, or out of memory).
std::optional<Image> captureToImage(Node& sceneOrTransition, const RenderTargetOptions& options = {});

} // namespace stage
