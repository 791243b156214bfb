#include "stage/Scene.h"

#include "stage/Director.h"

namespace stage {

Scene* Scene::create() {
    return static_cast<Scene*>((new Scene)->autorelease());
}

Scene::Scene() {
    setAnchorPoint({0.5f, 0.5f});
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::shared().winSize());
}

} // namespace stage
