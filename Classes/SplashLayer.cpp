#include "SplashLayer.h"

SplashLayer* SplashLayer::create() {
    auto* layer = new SplashLayer();
    layer->autorelease();
    return layer;
}
