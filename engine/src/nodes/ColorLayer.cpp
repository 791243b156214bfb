#include "stage/nodes/ColorLayer.h"

#include "stage/render/DrawContext.h"

namespace stage {

ColorLayer* ColorLayer::create(Color4B colour) {
    auto* layer = new ColorLayer();
    layer->autorelease();
    layer->setColor(colour.rgb());
    layer->setOpacity(colour.a);
    return layer;
}

ColorLayer* ColorLayer::create(Color4B colour, Size size) {
    ColorLayer* layer = create(colour);
    layer->setContentSize(size);
    return layer;
}

void ColorLayer::draw(DrawContext& context) {
    context.fillRect(context.nodeToPixels(*this), Rect(Vec2(), contentSize()),
                     Color4B(displayedColor(), displayedOpacity()));
}

} // namespace stage
