#include "stage/scene/Layer.h"

namespace stage {

Layer* Layer::create() {
    return static_cast<Layer*>((new Layer)->autorelease());
}

Layer::Layer() {
    fillWindow();
}

void Layer::enableTouches(int priority, bool swallows) {
    touchEnabled_ = true;
    touchPriority_ = priority;
    swallowsTouches_ = swallows;
}

bool Layer::onTouchBegan(const Touch&) {
    return false;
}
void Layer::onTouchMoved(const Touch&) {}
void Layer::onTouchEnded(const Touch&) {}
void Layer::onTouchCancelled(const Touch&) {}
void Layer::onBackKey() {}

} // namespace stage
