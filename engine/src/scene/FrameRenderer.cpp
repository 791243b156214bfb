#include "stage/scene/FrameRenderer.h"

namespace stage {

FrameRenderer::~FrameRenderer() = default;

} // namespace stage
