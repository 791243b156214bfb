/*
 * Holds the out-of-line definition of FrameRenderer's defaulted destructor.
 */
#include "stage/FrameRenderer.h"

namespace stage {

FrameRenderer::~FrameRenderer() = default;

} // namespace stage
