#pragma once
// A named timeline of a layout: key frames on node properties, callbacks at given times, and the
// timeline that follows it. Layout files describe them (see the layout format notes beside the
// reader); the `AnimationManager` of the file plays them.

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace stage {

class Node;

/// Node properties a timeline can drive.
enum class AnimatedProperty { Position, Scale, Rotation, Skew, Opacity, Color, Visible };

/// How a track moves from one key frame to the next.
enum class Easing {
    Linear,
    Instant, // hold the key's value, then jump to the next one
    In,      // cubic, slow start
    Out,     // cubic, slow end
    InOut,   // cubic, slow at both ends
};

struct Keyframe {
    float time = 0; // seconds from the start of the timeline
    /// As many numbers as the property has: position, scale and skew 2, colour 3 (0..255), rotation 1
    /// (degrees), opacity 1 (0..255), visible 1 (0 or 1).
    std::array<float, 3> value{};
    /// Shapes the move from this key to the next.
    Easing easing = Easing::Linear;
};

/// Key frames of one property, at least one, in rising time.
struct PropertyTrack {
    AnimatedProperty property = AnimatedProperty::Position;
    std::vector<Keyframe> keys;
};

/// The tracks of one node in one timeline. The node belongs to the layout's tree.
struct NodeTracks {
    Node* node = nullptr;
    std::vector<PropertyTrack> tracks;
};

struct TimelineCallback {
    float time = 0;
    std::function<void()> call;
};

struct Timeline {
    std::string name;
    float duration = 0;                      // seconds, above 0
    std::string next;                        // run when this one completes; empty: none
    std::vector<TimelineCallback> callbacks; // in rising time
    std::vector<NodeTracks> nodes;
};

/// The value of `track` at `time`: the first key's before it, the last key's after it, eased between.
std::array<float, 3> trackValueAt(const PropertyTrack& track, float time);
/// Sets the property of `node` to `value`.
void applyAnimatedProperty(Node& node, AnimatedProperty property, const std::array<float, 3>& value);
/// Reads the property of `node` as a value.
std::array<float, 3> readAnimatedProperty(const Node& node, AnimatedProperty property);

} // namespace stage
