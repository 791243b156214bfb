#include "stage/layout/NodeLoader.h"

#include "layout/NodeProperties.h"
#include "stage/scene/Layer.h"
#include "stage/scene/Node.h"

#include <cassert>

namespace stage {

using nlohmann::json;

namespace {

// Both enums follow the order of the name lists passed to `choice` below, whose indices are
// compared with them.
enum Corner { BottomLeft, BottomRight, TopLeft, TopRight };
enum Units { Points, Percent };

// With a parent of 400 x 300, 50 percent on both axes gives (200, 150).
Vec2 inUnits(Vec2 value, int units, Size parent) {
    return units == Percent ? Vec2(value.x * parent.width / 100, value.y * parent.height / 100) : value;
}

// Offsets run inwards from the chosen corner: (10, 20) from the top right of a 400 x 300 parent
// becomes (390, 280).
Vec2 fromCorner(Vec2 position, int corner, Size parent) {
    if (corner == BottomRight || corner == TopRight) position.x = parent.width - position.x;
    if (corner == TopLeft || corner == TopRight) position.y = parent.height - position.y;
    return position;
}

void applyGeometry(Node& node, NodeProperties& properties) {
    auto& fields = properties.fields();
    const Size parent = properties.parentSize();
    if (const auto size = fields.pair("size")) {
        if (size->x < 0 || size->y < 0) fields.failKey("size", "must not be negative");
        const Vec2 points =
            inUnits(*size, fields.choice("sizeUnits", {"points", "percent"}).value_or(Points), parent);
        node.setContentSize({points.x, points.y});
    } else if (fields.has("sizeUnits")) {
        fields.fail("property 'sizeUnits' needs property 'size'");
    }
    if (const auto anchor = fields.pair("anchor")) node.setAnchorPoint(*anchor);
    const auto corner = fields.choice("corner", {"bottomLeft", "bottomRight", "topLeft", "topRight"});
    const auto units = fields.choice("positionUnits", {"points", "percent"});
    const Vec2 position = inUnits(fields.pair("position").value_or(Vec2()), units.value_or(Points), parent);
    // Any one of the three keys places the node: 'corner' alone puts it exactly on that corner,
    // with offset (0, 0). With none of them, the position the node was created with stays.
    if (fields.has("position") || corner || units)
        node.setPosition(fromCorner(position, corner.value_or(BottomLeft), parent));
    if (const json* scale = fields.take("scale")) {
        if (scale->is_number()) {
            node.setScale(scale->get<float>());
        } else if (const auto pair = layout::asPair(*scale)) {
            node.setScale(pair->x, pair->y);
        } else {
            fields.failKey("scale", "must be a number or an array of 2 numbers");
        }
    }
    if (const auto rotation = fields.number("rotation")) node.setRotation(static_cast<float>(*rotation));
    if (const auto skew = fields.pair("skew")) node.setSkew(skew->x, skew->y);
    // Indexed by the place of a name in the list below, so the two must keep the same order.
    constexpr ScreenFit kFits[] = {ScreenFit::None, ScreenFit::Contain, ScreenFit::Cover, ScreenFit::Top};
    if (const auto fit = fields.choice("screenFit", {"none", "contain", "cover", "top"}))
        node.setScreenFit(kFits[*fit]);
}

void applyLook(Node& node, NodeProperties& properties) {
    auto& fields = properties.fields();
    if (const auto visible = fields.boolean("visible")) node.setVisible(*visible);
    if (const auto opacity = fields.integer("opacity")) {
        // Checked before the cast to 8 bits, which would turn 256 into 0.
        if (*opacity < 0 || *opacity > 255) fields.failKey("opacity", "must be an integer 0..255");
        node.setOpacity(static_cast<std::uint8_t>(*opacity));
    }
    if (const auto color = fields.color("color")) node.setColor(*color);
    if (const auto tag = fields.integer("tag")) node.setTag(*tag);
    if (const auto z = fields.integer("z")) node.setZOrder(*z);
}

} // namespace

NodeLoader* NodeLoader::loader() {
    return makeLoader<NodeLoader>();
}

Node* NodeLoader::createNode() {
    return Node::create();
}

// The properties go unused here; a node made this way gets them later through `applyProperties`.
Node* NodeLoader::createNodeWith(NodeProperties&) {
    return createNode();
}

void NodeLoader::applyProperties(Node& node, NodeProperties& properties) const {
    applyGeometry(node, properties);
    applyLook(node, properties);
}

LayerLoader* LayerLoader::loader() {
    return makeLoader<LayerLoader>();
}

Node* LayerLoader::createNode() {
    return Layer::create();
}

void LayerLoader::applyProperties(Node& node, NodeProperties& properties) const {
    NodeLoader::applyProperties(node, properties);
    // Loaders built on this one must make a `Layer` or a class derived from it, because the keys
    // below are set through that type.
    auto* layer = dynamic_cast<Layer*>(&node);
    assert(layer && "a layer loader made a node that is not a Layer");
    if (const auto touch = properties.fields().boolean("touchEnabled")) layer->setTouchEnabled(*touch);
    if (const auto backKey = properties.fields().boolean("backKeyEnabled"))
        layer->setBackKeyEnabled(*backKey);
}

} // namespace stage
