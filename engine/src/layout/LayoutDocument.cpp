#include "layout/LayoutDocument.h"

#include "core/TimeTolerance.h"
#include "layout/JsonText.h"

#include <algorithm>

namespace stage::layout {

using nlohmann::json;

namespace {

constexpr int kFormatVersion = 1;

// The order must follow `AnimatedProperty`: `parseTrack` casts an index in this table straight to
// that enum, so a name put in the wrong slot would animate another property.
const char* const kPropertyNames[] = {"position", "scale", "rotation", "skew", "opacity", "color", "visible"};

// `indexed("/root", "children", 1)` gives "/root/children[1]"; with an empty `where`, as for
// top-level arrays, it gives "/timelines[0]".
std::string indexed(const std::string& where, const char* key, std::size_t index) {
    return where + "/" + key + "[" + std::to_string(index) + "]";
}

const json& requireArray(const json& value, const std::string& where, const char* key) {
    if (!value.is_array()) throw LayoutFault(where, std::string("key '") + key + "' must be an array");
    return value;
}

// `choice` yields an index into the list, so 0 stands for "root", which is also what an absent key
// means. Reordering the names would swap the targets.
BindingTarget readTarget(FieldReader& fields) {
    return fields.choice("target", {"root", "owner"}).value_or(0) == 0 ? BindingTarget::DocumentRoot
                                                                       : BindingTarget::Owner;
}

// Absence is no fault here, but a key that is present must hold a complete binding. "events" is
// not accepted on this path, because `parseBinding` is called without `takesEvents`.
std::optional<Binding> optionalBinding(FieldReader& fields, const char* key) {
    const json* value = fields.take(key);
    if (!value) return std::nullopt;
    return parseBinding(*value, fields.where(), key);
}

// The key 'time' of a key frame or a callback, or nothing when it lies outside the timeline. Durations
// are kept as floats, and the float nearest 5.2 is a little below 5.2: a key at the very end of a
// timeline must not be refused for that, nor lie past its end.
std::optional<float> timeWithin(FieldReader& fields, float duration) {
    const auto time = fields.number("time");
    // A missing key fails here, so an empty result means "out of range" alone, and the callers
    // word that fault themselves.
    if (!time) fields.fail("key 'time' is missing");
    if (*time < 0 || *time > duration + kTimeTolerance) return std::nullopt;
    return std::min(static_cast<float>(*time), duration);
}

// ---- key frames ----------------------------------------------------------------------------------

std::array<float, 3> parseKeyValue(AnimatedProperty property, const json& value, const std::string& where) {
    // Declared to return a value although it only throws, so that each case below can end in
    // `return fault(...)`.
    const auto fault = [&](const char* requirement) -> std::array<float, 3> {
        throw LayoutFault(where, std::string("key 'value' ") + requirement);
    };
    // Every property is packed into three floats with unused slots at 0. `trackValueAt` can then
    // blend a track without knowing its property, and `applyAnimatedProperty` reads the same slots
    // back.
    switch (property) {
    case AnimatedProperty::Position:
    case AnimatedProperty::Skew:
        if (const auto pair = asPair(value)) return {pair->x, pair->y, 0};
        return fault("must be an array of 2 numbers");
    case AnimatedProperty::Scale:
        // A single number scales both axes alike: 1.5 becomes {1.5, 1.5, 0}.
        if (value.is_number()) return {value.get<float>(), value.get<float>(), 0};
        if (const auto pair = asPair(value)) return {pair->x, pair->y, 0};
        return fault("must be a number or an array of 2 numbers");
    case AnimatedProperty::Rotation:
        if (value.is_number()) return {value.get<float>(), 0, 0};
        return fault("must be a number");
    case AnimatedProperty::Opacity:
        // Fractions such as 127.5 are accepted, unlike in the node property 'opacity', which must
        // be an integer; rounding waits until the value is applied.
        if (value.is_number() && value.get<double>() >= 0 && value.get<double>() <= 255) {
            return {value.get<float>(), 0, 0};
        }
        return fault("must be a number 0..255");
    case AnimatedProperty::Color:
        if (const auto color = asColor(value)) return {float(color->r), float(color->g), float(color->b)};
        return fault("must be [r, g, b] with integers 0..255");
    case AnimatedProperty::Visible:
        // Stored as 1 or 0; `applyAnimatedProperty` turns it back into a flag by comparing with
        // 0.5.
        if (value.is_boolean()) return {value.get<bool>() ? 1.0f : 0.0f, 0, 0};
        return fault("must be true or false");
    }
    return fault("has an unknown shape");
}

Keyframe parseKeyframe(AnimatedProperty property, const json& value, const std::string& where,
                       float duration) {
    FieldReader fields(requireObject(value, where, "a key frame"), where);
    Keyframe key;
    const auto time = timeWithin(fields, duration);
    if (!time) fields.fail("key 'time' must lie within the timeline (0.." + json(duration).dump() + " s)");
    key.time = *time;
    const json* keyValue = fields.take("value");
    if (!keyValue) fields.fail("key 'value' is missing");
    key.value = parseKeyValue(property, *keyValue, where);
    const auto easing = fields.choice("easing", {"linear", "instant", "in", "out", "inOut"});
    // Visibility has nothing between its two states: blended linearly from 1 to 0, it would flip
    // halfway to the next key, so such tracks switch at the key itself. The 'easing' key is still
    // read, which keeps its name checked. The list above must follow the order of `Easing`, since
    // the index is cast to it, and an absent key means the first entry, linear.
    key.easing = property == AnimatedProperty::Visible ? Easing::Instant : Easing(easing.value_or(0));
    fields.finish();
    return key;
}

PropertyTrack parseTrack(const std::string& propertyName, const json& value, const std::string& where,
                         float duration) {
    const auto named = std::find(std::begin(kPropertyNames), std::end(kPropertyNames), propertyName);
    if (named == std::end(kPropertyNames))
        throw LayoutFault(where, "unknown animated property '" + propertyName + "'");
    PropertyTrack track{AnimatedProperty(named - std::begin(kPropertyNames)), {}};
    const std::string place = where + "/" + propertyName;
    // `trackValueAt` takes the first and last key without looking, so a track with no keys must
    // not get past this point.
    if (!value.is_array() || value.empty()) {
        throw LayoutFault(where, "track '" + propertyName + "' must be a non-empty array of key frames");
    }
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Gives paths such as "/root/animation/idle/opacity[2]".
        const std::string keyWhere = place + "[" + std::to_string(i) + "]";
        track.keys.push_back(parseKeyframe(track.property, value[i], keyWhere, duration));
        // Equal times are allowed and make a jump: with keys at 0, 1, 1 and 2, the value at time 1
        // is that of the second key there. Falling times are refused because `trackValueAt`
        // searches the keys by bisection.
        if (i > 0 && track.keys[i].time < track.keys[i - 1].time) {
            throw LayoutFault(keyWhere, "key frames must come in rising time");
        }
    }
    return track;
}

std::map<std::string, std::vector<PropertyTrack>>
parseAnimation(const json& value, const std::string& where, const std::vector<TimelineEntry>& timelines) {
    requireObject(value, where, "key 'animation'");
    std::map<std::string, std::vector<PropertyTrack>> animation;
    for (const auto& item : value.items()) {
        const std::string& timelineName = item.key();
        const json& tracks = item.value();
        // The timeline found here also supplies the duration that bounds the key times, which is
        // why timelines must be parsed before any node.
        const auto timeline =
            std::find_if(timelines.begin(), timelines.end(),
                         [&](const TimelineEntry& entry) { return entry.name == timelineName; });
        const std::string place = where + "/animation/" + timelineName;
        if (timeline == timelines.end()) throw LayoutFault(place, "unknown timeline '" + timelineName + "'");
        requireObject(tracks, place, "timeline '" + timelineName + "'");
        for (const auto& [propertyName, keys] : tracks.items()) {
            // `operator[]` runs only per track, so a timeline whose object is empty gets no entry
            // in the map.
            animation[timelineName].push_back(parseTrack(propertyName, keys, place, timeline->duration));
        }
    }
    return animation;
}

// ---- nodes ---------------------------------------------------------------------------------------

std::map<std::string, int> parseValues(const json& value, const std::string& where) {
    requireObject(value, where, "key 'values'");
    std::map<std::string, int> values;
    FieldReader fields(value, where + "/values", "value");
    // The names come from the object being read, so no key can be absent and the result is
    // dereferenced unchecked. It also means that no key is left over for a `finish` call to find.
    for (const auto& [name, number] : value.items())
        values[name] = *fields.integer(name.c_str());
    return values;
}

NodeEntry parseNode(const json& value, const std::string& where,
                    const std::vector<TimelineEntry>& timelines) {
    FieldReader fields(requireObject(value, where, "a node"), where);
    NodeEntry node;
    node.where = where;
    // A node comes in two shapes: with 'layout' it stands for another file, otherwise it must name
    // a class. Properties, member, values and animation are read the same way for both.
    if (fields.has("layout")) {
        node.subLayout = fields.requiredString("layout");
        if (fields.has("class"))
            fields.fail("a sub-layout takes its class from its own file; remove key 'class'");
        // Without this check the children would be read further down and end up on a sub-layout's
        // entry.
        if (fields.has("children"))
            fields.fail("a sub-layout takes its children from its own file; remove key 'children'");
    } else {
        node.className = fields.requiredString("class");
    }
    if (const json* properties = fields.take("properties")) {
        // Copied, because the parsed JSON is gone once `parseLayoutDocument` returns. Only its
        // being an object is checked here.
        node.properties = requireObject(*properties, where, "key 'properties'");
    }
    node.member = optionalBinding(fields, "member");
    if (const json* values = fields.take("values")) node.values = parseValues(*values, where);
    if (const json* animation = fields.take("animation"))
        node.animation = parseAnimation(*animation, where, timelines);
    if (const json* children = fields.take("children")) {
        requireArray(*children, where, "children");
        for (std::size_t i = 0; i < children->size(); ++i) {
            // Each child extends its parent's path, as in "/root/children[1]/children[0]", while
            // the timelines are passed on unchanged because their names hold for the whole file.
            node.children.push_back(parseNode((*children)[i], indexed(where, "children", i), timelines));
        }
    }
    fields.finish();
    return node;
}

// ---- timelines -----------------------------------------------------------------------------------

CallbackEntry parseCallback(const json& value, const std::string& where, float duration) {
    // A callback carries 'name' and 'target' next to 'time' instead of in a nested object, so its
    // selector is filled in here and not by `parseBinding`.
    FieldReader fields(requireObject(value, where, "a callback"), where);
    CallbackEntry callback;
    callback.selector.where = where;
    const auto time = timeWithin(fields, duration);
    if (!time) fields.fail("key 'time' must lie within the timeline");
    callback.time = *time;
    callback.selector.name = fields.requiredString("name");
    callback.selector.target = readTarget(fields);
    fields.finish();
    return callback;
}

TimelineEntry parseTimeline(const json& value, const std::string& where) {
    FieldReader fields(requireObject(value, where, "a timeline"), where);
    TimelineEntry timeline;
    timeline.name = fields.requiredString("name");
    const auto duration = fields.number("duration");
    if (!duration) fields.fail("key 'duration' is missing");
    if (*duration <= 0) fields.fail("key 'duration' must be above 0");
    // Set before the callbacks are read, as their times are checked against it.
    timeline.duration = static_cast<float>(*duration);
    // Not looked up yet: the name may belong to a timeline further down the file, so
    // `parseTimelines` checks it at the end.
    timeline.next = fields.string("next").value_or("");
    if (const json* callbacks = fields.take("callbacks")) {
        requireArray(*callbacks, where, "callbacks");
        for (std::size_t i = 0; i < callbacks->size(); ++i) {
            timeline.callbacks.push_back(
                parseCallback((*callbacks)[i], indexed(where, "callbacks", i), timeline.duration));
        }
        // Callbacks may stand in any order in the file, unlike key frames. The sort is stable so
        // that those with equal times keep their file order: 2, 0.5, 2 becomes 0.5, 2, 2 with the
        // first 2 still ahead.
        std::stable_sort(timeline.callbacks.begin(), timeline.callbacks.end(),
                         [](const CallbackEntry& a, const CallbackEntry& b) { return a.time < b.time; });
    }
    fields.finish();
    return timeline;
}

bool hasTimeline(const std::vector<TimelineEntry>& timelines, const std::string& name) {
    return std::any_of(timelines.begin(), timelines.end(),
                       [&](const TimelineEntry& entry) { return entry.name == name; });
}

std::vector<TimelineEntry> parseTimelines(const json& value) {
    requireArray(value, "", "timelines");
    std::vector<TimelineEntry> timelines;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string where = indexed("", "timelines", i);
        TimelineEntry timeline = parseTimeline(value[i], where);
        // Looked up before the new timeline is added, otherwise it would find itself. Names must
        // be unique because animations, 'next' and 'autoplay' refer to timelines by name alone.
        if (hasTimeline(timelines, timeline.name))
            throw LayoutFault(where, "timeline '" + timeline.name + "' is named twice");
        timelines.push_back(std::move(timeline));
    }
    // A second pass over the finished list lets 'next' name a later timeline, or the timeline
    // itself.
    for (std::size_t i = 0; i < timelines.size(); ++i) {
        const std::string& next = timelines[i].next;
        if (!next.empty() && !hasTimeline(timelines, next)) {
            throw LayoutFault(indexed("", "timelines", i), "next timeline '" + next + "' does not exist");
        }
    }
    return timelines;
}

json parseJson(std::string_view text) {
    try {
        return parseJsonText(text);
    } catch (const json::parse_error& error) {
        std::string message = error.what();
        const auto prefixEnd = message.find("] ");
        if (prefixEnd != std::string::npos) message.erase(0, prefixEnd + 2);
        throw LayoutFault("", "malformed JSON: " + message);
    }
}

} // namespace

// A value that is not an object is reported at the enclosing object; later faults are reported at
// the binding's own path, one step deeper.
Binding parseBinding(const json& value, const std::string& where, const char* key, bool takesEvents) {
    const std::string place = where + "/" + key;
    FieldReader fields(requireObject(value, where, std::string("key '") + key + "'"), place);
    Binding binding;
    binding.where = place;
    binding.name = fields.requiredString("name");
    binding.target = readTarget(fields);
    // When events are not allowed the key is left untaken, so `finish` treats it like any unknown
    // key. An empty array is refused, so an empty `events` vector can only mean that the key was
    // absent.
    if (const json* events = takesEvents ? fields.take("events") : nullptr) {
        if (!events->is_array() || events->empty())
            fields.failKey("events", "must be a non-empty array of event names");
        for (const json& event : *events) {
            if (!event.is_string()) fields.failKey("events", "must be a non-empty array of event names");
            binding.events.push_back(event.get<std::string>());
        }
    }
    fields.finish();
    return binding;
}

LayoutDocument parseLayoutDocument(std::string_view text) {
    // Must outlive `fields` and the pointers taken from it, which point into this tree.
    const json document = parseJson(text);
    FieldReader fields(requireObject(document, "", "the document"), "");
    const auto version = fields.integer("version");
    if (!version) fields.fail("key 'version' is missing");
    // Checked before other keys are read, so a file in another format is reported as such and not
    // by the first key that looks odd.
    if (*version != kFormatVersion) fields.fail("unsupported version " + std::to_string(*version));

    LayoutDocument layout;
    if (const json* timelines = fields.take("timelines")) layout.timelines = parseTimelines(*timelines);
    layout.autoplay = fields.string("autoplay").value_or("");
    if (!layout.autoplay.empty() && !hasTimeline(layout.timelines, layout.autoplay)) {
        fields.fail("autoplay timeline '" + layout.autoplay + "' does not exist");
    }
    layout.animationManagerMember = optionalBinding(fields, "animationManager");
    const json* root = fields.take("root");
    if (!root) fields.fail("key 'root' is missing");
    layout.root = parseNode(*root, "/root", layout.timelines);
    fields.finish();
    return layout;
}

} // namespace stage::layout
