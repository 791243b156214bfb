#pragma once
// The root of what the director shows. It fills the window; its position places its bottom-left corner.

#include "stage/scene/Node.h"

namespace stage {

class Scene : public Node {
  public:
    static Scene* create();

  protected:
    Scene();
};

} // namespace stage
