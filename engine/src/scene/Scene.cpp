#include "stage/scene/Scene.h"

namespace stage {

Scene* Scene::create() {
    return static_cast<Scene*>((new Scene)->autorelease());
}

Scene::Scene() {
    fillWindow();
}

} // namespace stage
