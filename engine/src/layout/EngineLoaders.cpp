#include "layout/EngineLoaders.h"

#include "layout/NodeProperties.h"
#include "stage/nodes/ColorLayer.h"
#include "stage/nodes/ControlButton.h"
#include "stage/nodes/Label.h"
#include "stage/nodes/Menu.h"
#include "stage/nodes/MenuItemImage.h"
#include "stage/nodes/ParticleEmitter.h"
#include "stage/nodes/Sprite.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/FrameContext.h"

#include <algorithm>
#include <cassert>

namespace stage::layout {

using nlohmann::json;

namespace {

// The node must be a T or derived from it, as it is when the matching loader made it. Only the
// assert checks this.
template <class T> T& as(Node& node) {
    auto* typed = dynamic_cast<T*>(&node);
    assert(typed && "a loader was handed a node of another class");
    return *typed;
}

/// The picture at `path`; an unreadable one gives an empty sprite (the texture cache logs which).
Sprite* spriteOf(const std::string& path) {
    Sprite* sprite = Sprite::create(path);
    return sprite ? sprite : Sprite::create();
}

/// An object property whose keys are control states: calls `each(state, value, place)` per entry.
template <class Each> void forEachState(FieldReader& fields, const char* key, Each each) {
    const json* states = fields.take(key);
    if (!states) return;
    // A reader of its own for the nested object, so that a misspelt state is reported at the
    // nested place, for example as "unknown state 'pressed'".
    FieldReader byState(requireObject(*states, fields.where(), std::string("property '") + key + "'"),
                        fields.where() + "/" + key, "state");
    // Paired with kNames by position, so both lists must keep the same order. States are applied
    // in this order, whatever their order in the file.
    constexpr ControlState kStates[] = {ControlState::Normal, ControlState::Highlighted,
                                        ControlState::Disabled, ControlState::Selected};
    constexpr const char* kNames[] = {"normal", "highlighted", "disabled", "selected"};
    for (int i = 0; i < 4; ++i) {
        // has() does not mark the key as used. `each` must read it through byState, or finish()
        // faults on it.
        if (byState.has(kNames[i])) each(kStates[i], byState, kNames[i]);
    }
    byState.finish();
}

// An absent key gives nothing and lets the caller keep its default, while 0 faults just as -1
// does.
std::optional<float> positiveNumber(FieldReader& fields, const char* key) {
    const auto value = fields.number(key);
    if (value && *value <= 0) fields.failKey(key, "must be above 0");
    return value ? std::optional<float>(static_cast<float>(*value)) : std::nullopt;
}

// A name's position is cast to ControlEvent, so kNames has to follow the order of that enum:
// "touchUpInside" is at position 5 and gives ControlEvent(5). A selector that lists no events
// answers to TouchUpInside alone.
std::vector<ControlEvent> controlEvents(const Binding& selector) {
    constexpr const char* kNames[] = {"touchDown",      "touchDragInside", "touchDragOutside",
                                      "touchDragEnter", "touchDragExit",   "touchUpInside",
                                      "touchUpOutside", "touchCancel"};
    if (selector.events.empty()) return {ControlEvent::TouchUpInside};
    std::vector<ControlEvent> events;
    for (const std::string& name : selector.events) {
        const auto known = std::find(std::begin(kNames), std::end(kNames), name);
        if (known == std::end(kNames))
            throw LayoutFault(selector.where, "unknown control event '" + name + "'");
        events.push_back(ControlEvent(known - std::begin(kNames)));
    }
    return events;
}

// Stricter than FieldReader::color in that alpha is required: [255, 128, 0, 255] is accepted, but
// [255, 128, 0] faults, and so does a channel of 256 or 1.0.
std::optional<Color4B> colorWithAlpha(FieldReader& fields, const char* key) {
    const json* value = fields.take(key);
    if (!value) return std::nullopt;
    const bool shaped =
        value->is_array() && value->size() == 4 &&
        std::all_of(value->begin(), value->end(), [](const json& channel) {
            return channel.is_number_integer() && channel.get<int>() >= 0 && channel.get<int>() <= 255;
        });
    // failKey does not return, so below this line there are four channels, and each fits a byte.
    if (!shaped) fields.failKey(key, "must be [r, g, b, a] with integers 0..255");
    const auto channel = [&](int i) { return static_cast<std::uint8_t>((*value)[i].get<int>()); };
    return Color4B(channel(0), channel(1), channel(2), channel(3));
}

} // namespace

Node* ColorLayerLoader::createNode() {
    return ColorLayer::create(Color4B(255, 255, 255, 255));
}

Node* SpriteLoader::createNode() {
    return Sprite::create();
}

void SpriteLoader::applyProperties(Node& node, NodeProperties& properties) const {
    auto& sprite = as<Sprite>(node);
    const std::string file = properties.fields().requiredString("file");
    sprite.setTexture(
        TextureCache::shared().textureForFile(file, FrameContext::shared().contentScaleFactor()).get());
    NodeLoader::applyProperties(node, properties);
}

Node* LabelLoader::createNode() {
    return Label::create("");
}

void LabelLoader::applyProperties(Node& node, NodeProperties& properties) const {
    auto& label = as<Label>(node);
    auto& fields = properties.fields();
    // Starts from the label's present style and changes only what the file gives, then sets the
    // whole style once.
    LabelStyle style = label.style();
    if (const auto font = fields.string("font")) style.fontFile = *font;
    if (const auto size = positiveNumber(fields, "fontSize")) style.fontSize = *size;
    if (const auto box = fields.pair("box")) style.dimensions = {box->x, box->y};
    // The index of the chosen word becomes the enum value, "center" giving TextAlignment(1), so
    // the words must stand in the enum's order. The vertical alignment below works the same way.
    if (const auto alignment = fields.choice("alignment", {"left", "center", "right"})) {
        style.horizontal = TextAlignment(*alignment);
    }
    if (const auto alignment = fields.choice("verticalAlignment", {"top", "center", "bottom"})) {
        style.vertical = VerticalTextAlignment(*alignment);
    }
    label.setStyle(style);
    if (const auto text = fields.string("text")) label.setString(*text);
    NodeLoader::applyProperties(node, properties);
}

Node* MenuLoader::createNode() {
    return Menu::create();
}

Node* MenuItemImageLoader::createNode() {
    return MenuItemImage::create();
}

void MenuItemImageLoader::applyProperties(Node& node, NodeProperties& properties) const {
    auto& item = as<MenuItemImage>(node);
    auto& fields = properties.fields();
    // Leaving out "normal" is a fault in the file, but a picture that cannot be read is not:
    // spriteOf puts an empty sprite in its place.
    item.setNormalImage(spriteOf(fields.requiredString("normal")));
    if (const auto selected = fields.string("selected")) item.setSelectedImage(spriteOf(*selected));
    if (const auto disabled = fields.string("disabled")) item.setDisabledImage(spriteOf(*disabled));
    if (const auto enabled = fields.boolean("enabled")) item.setEnabled(*enabled);
    // The closure holds a plain reference to the item, so the handler has to be delivered while
    // the item is alive.
    properties.menuSelector("selector",
                            [&item](MenuHandler handler) { item.setCallback(std::move(handler)); });
    NodeLoader::applyProperties(node, properties);
}

Node* ControlButtonLoader::createNode() {
    return ControlButton::create("");
}

void ControlButtonLoader::applyProperties(Node& node, NodeProperties& properties) const {
    auto& button = as<ControlButton>(node);
    auto& fields = properties.fields();
    // The optional is dereferenced without a test here and in the two blocks below, because
    // forEachState calls back only for states that are present and a wrong type throws.
    forEachState(fields, "titles", [&](ControlState state, FieldReader& byState, const char* name) {
        button.setTitleForState(*byState.string(name), state);
    });
    forEachState(fields, "titleColors", [&](ControlState state, FieldReader& byState, const char* name) {
        button.setTitleColorForState(*byState.color(name), state);
    });
    forEachState(fields, "backgrounds", [&](ControlState state, FieldReader& byState, const char* name) {
        button.setBackgroundForState(spriteOf(*byState.string(name)), state);
    });
    // Font, size and anchor are set on the title label itself and take no state, unlike the titles
    // and colours above.
    if (const auto font = fields.string("font")) button.titleLabel()->setFontFile(*font);
    if (const auto size = positiveNumber(fields, "fontSize")) button.titleLabel()->setFontSize(*size);
    if (const auto anchor = fields.pair("labelAnchor")) button.titleLabel()->setAnchorPoint(*anchor);
    if (const auto size = fields.pair("preferredSize")) button.setPreferredSize({size->x, size->y});
    if (const auto enabled = fields.boolean("enabled")) button.setEnabled(*enabled);
    if (const auto selected = fields.boolean("selected")) button.setSelected(*selected);
    // The binding is fetched first because its event list decides how many requests follow. With
    // "touchDown" and "touchCancel" listed, the same selector is requested twice, and each closure
    // carries its own copy of the event to add the handler for.
    if (const auto selector = properties.binding("selector", true)) {
        for (const ControlEvent event : controlEvents(*selector)) {
            properties.controlSelector(*selector, [&button, event](ControlHandler handler) {
                button.addHandler(event, std::move(handler));
            });
        }
    }
    LayerLoader::applyProperties(node, properties);
}

// The emitter is created from a finished set of options, which is why its properties are read
// here. The common ones are still left to the inherited applyProperties.
Node* ParticleEmitterLoader::createNodeWith(NodeProperties& properties) {
    auto& fields = properties.fields();
    ParticleOptions options;
    // Writes only when the key is present, so the default in ParticleOptions stands otherwise. The
    // sign is not checked, and negative numbers pass.
    const auto number = [&](const char* key, float& into) {
        if (const auto value = fields.number(key)) into = static_cast<float>(*value);
    };
    if (const auto texture = fields.string("texture")) options.textureFile = *texture;
    if (const auto count = fields.integer("maxParticles")) {
        if (*count <= 0) fields.failKey("maxParticles", "must be above 0");
        options.maxParticles = *count;
    }
    number("emissionRate", options.emissionRate);
    number("duration", options.duration);
    number("life", options.life);
    number("lifeVariance", options.lifeVariance);
    number("speed", options.speed);
    number("speedVariance", options.speedVariance);
    number("angle", options.angle);
    number("angleVariance", options.angleVariance);
    number("startSize", options.startSize);
    number("startSizeVariance", options.startSizeVariance);
    number("endSize", options.endSize);
    if (const auto gravity = fields.pair("gravity")) options.gravity = *gravity;
    if (const auto spread = fields.pair("positionVariance")) options.positionVariance = *spread;
    if (const auto colour = colorWithAlpha(fields, "startColor")) options.startColor = *colour;
    if (const auto colour = colorWithAlpha(fields, "endColor")) options.endColor = *colour;
    if (const auto autoStart = fields.boolean("autoStart")) options.startsEmitting = *autoStart;
    // A negative seed is accepted and wraps: -1 becomes 4294967295 where unsigned has 32 bits.
    if (const auto seed = fields.integer("seed")) options.seed = static_cast<unsigned>(*seed);
    return ParticleEmitter::create(options);
}

} // namespace stage::layout
