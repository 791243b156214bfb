#include "stage/layout/Timeline.h"

#include "stage/scene/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace stage {

namespace {

float ease(Easing easing, float t) {
    switch (easing) {
    case Easing::Linear:
        return t;
    case Easing::Instant:
        // No progress until the next key is reached, so the starting key's value holds for the
        // whole segment.
        return 0;
    case Easing::In:
        return t * t * t;
    case Easing::Out:
        return 1 - std::pow(1 - t, 3.0f);
    case Easing::InOut:
        // Two cubic halves that meet at 0.5: t = 0.25 gives 0.0625 and t = 0.75 gives 0.9375.
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    }
    return t;
}

std::uint8_t channel(float value) {
    // Rounds first and clamps after, so 127.6 becomes 128, and a value outside 0..255 stops at the
    // limit instead of wrapping.
    return static_cast<std::uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

std::array<float, 3> trackValueAt(const PropertyTrack& track, float time) {
    assert(!track.keys.empty());
    const auto& keys = track.keys;
    // Outside the keys the nearest end value holds. These two returns also cover a track with one
    // key, and they ensure that the search below finds a key with another before it.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The first key after `time`; the one before it starts the segment.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                        [](float t, const Keyframe& key) { return t < key.time; });
    const Keyframe& from = *(after - 1);
    const Keyframe& to = *after;
    // The easing of the starting key shapes the segment. The divisor is above 0, since `from.time`
    // <= `time` < `to.time`. With linear keys 10 at 1 s and 20 at 3 s, time 2 gives progress 0.5
    // and the value 15.
    const float progress = ease(from.easing, (time - from.time) / (to.time - from.time));
    std::array<float, 3> value;
    for (std::size_t i = 0; i < value.size(); ++i)
        value[i] = from.value[i] + (to.value[i] - from.value[i]) * progress;
    return value;
}

void applyAnimatedProperty(Node& node, AnimatedProperty property, const std::array<float, 3>& value) {
    switch (property) {
    case AnimatedProperty::Position:
        node.setPosition(value[0], value[1]);
        break;
    case AnimatedProperty::Scale:
        node.setScale(value[0], value[1]);
        break;
    case AnimatedProperty::Rotation:
        node.setRotation(value[0]);
        break;
    case AnimatedProperty::Skew:
        node.setSkew(value[0], value[1]);
        break;
    case AnimatedProperty::Opacity:
        node.setOpacity(channel(value[0]));
        break;
    case AnimatedProperty::Color:
        node.setColor({channel(value[0]), channel(value[1]), channel(value[2])});
        break;
    case AnimatedProperty::Visible:
        node.setVisible(value[0] > 0.5f);
        break;
    }
}

// Fills the slots that `applyAnimatedProperty` reads, so a value read here can be applied again as
// it is.
std::array<float, 3> readAnimatedProperty(const Node& node, AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::Position:
        return {node.position().x, node.position().y, 0};
    case AnimatedProperty::Scale:
        return {node.scaleX(), node.scaleY(), 0};
    case AnimatedProperty::Rotation:
        return {node.rotation(), 0, 0};
    case AnimatedProperty::Skew:
        return {node.skewX(), node.skewY(), 0};
    case AnimatedProperty::Opacity:
        return {float(node.opacity()), 0, 0};
    case AnimatedProperty::Color:
        return {float(node.color().r), float(node.color().g), float(node.color().b)};
    case AnimatedProperty::Visible:
        return {node.isVisible() ? 1.0f : 0.0f, 0, 0};
    }
    return {};
}

} // namespace stage
