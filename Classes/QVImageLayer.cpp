#include "QVImageLayer.h"

QVImageLayer* QVImageLayer::create() {
    auto* layer = new QVImageLayer();
    layer->autorelease();
    return layer;
}
