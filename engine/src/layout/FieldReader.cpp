/*
 * Reads typed values from one JSON object and remembers which keys were asked for. The typed
 * readers go through take(), which notes the key; an absent key gives nothing and a wrong type
 * throws LayoutFault. finish() belongs after the last read, as it faults on a key that was never
 * taken.
 */
#include "layout/FieldReader.h"

namespace stage::layout {

using nlohmann::json;

// Returns the value it was given, so the check can stand inside another call's arguments.
const json& requireObject(const json& value, const std::string& where, const std::string& what) {
    if (!value.is_object()) throw LayoutFault(where, what + " must be an object");
    return value;
}

// Gives nothing instead of throwing, because it knows neither key nor place; FieldReader::pair
// adds those to the message.
std::optional<Vec2> asPair(const json& value) {
    if (!value.is_array() || value.size() != 2 || !value[0].is_number() || !value[1].is_number()) {
        return std::nullopt;
    }
    return Vec2{value[0].get<float>(), value[1].get<float>()};
}

std::optional<Color3B> asColor(const json& value) {
    if (!value.is_array() || value.size() != 3) return std::nullopt;
    std::uint8_t channels[3];
    for (int i = 0; i < 3; ++i) {
        const json& channel = value[i];
        if (!channel.is_number_integer()) return std::nullopt;
        // Read wide and tested before the cast to a byte, which would turn 256 into 0.
        const auto level = channel.get<long long>();
        if (level < 0 || level > 255) return std::nullopt;
        channels[i] = static_cast<std::uint8_t>(level);
    }
    return Color3B{channels[0], channels[1], channels[2]};
}

// The object is kept by reference and must outlive the reader, as must the pointers that take()
// returns into it.
FieldReader::FieldReader(const json& object, std::string where, std::string noun)
    : object_(object), where_(std::move(where)), noun_(std::move(noun)) {}

// A key whose value is null counts as present, so the typed readers fault on it and do not fall
// back to a default.
const json* FieldReader::take(const char* key) {
    const auto found = object_.find(key);
    if (found == object_.end()) return nullptr;
    taken_.insert(key);
    return &*found;
}

std::optional<std::string> FieldReader::string(const char* key) {
    const json* value = take(key);
    if (!value) return std::nullopt;
    if (!value->is_string()) failKey(key, "must be a string");
    return value->get<std::string>();
}

std::string FieldReader::requiredString(const char* key) {
    if (!has(key)) fail(noun_ + " '" + key + "' is missing");
    // The key is known to exist here, so string() either gives a value or throws, and the result
    // needs no test.
    auto value = string(key);
    if (value->empty()) failKey(key, "must not be empty");
    return *value;
}

std::optional<double> FieldReader::number(const char* key) {
    const json* value = take(key);
    if (!value) return std::nullopt;
    if (!value->is_number()) failKey(key, "must be a number");
    return value->get<double>();
}

std::optional<int> FieldReader::integer(const char* key) {
    const json* value = take(key);
    if (!value) return std::nullopt;
    if (!value->is_number_integer()) failKey(key, "must be an integer");
    // Read as 64 bits first, so that 3000000000 faults as out of range and does not wrap to a
    // negative int.
    const auto wide = value->get<long long>();
    if (wide < INT32_MIN || wide > INT32_MAX) failKey(key, "is out of range");
    return static_cast<int>(wide);
}

std::optional<bool> FieldReader::boolean(const char* key) {
    const json* value = take(key);
    if (!value) return std::nullopt;
    if (!value->is_boolean()) failKey(key, "must be true or false");
    return value->get<bool>();
}

std::optional<Vec2> FieldReader::pair(const char* key) {
    const json* value = take(key);
    if (!value) return std::nullopt;
    auto pair = asPair(*value);
    if (!pair) failKey(key, "must be an array of 2 numbers");
    return pair;
}

std::optional<Color3B> FieldReader::color(const char* key) {
    const json* value = take(key);
    if (!value) return std::nullopt;
    auto color = asColor(*value);
    if (!color) failKey(key, "must be [r, g, b] with integers 0..255");
    return color;
}

std::optional<int> FieldReader::choice(const char* key, std::initializer_list<const char*> choices) {
    const auto text = string(key);
    if (!text) return std::nullopt;
    int index = 0;
    std::string listed;
    for (const char* choice : choices) {
        if (*text == choice) return index;
        // index both counts and decides on the comma: it is 0 for the first word, which gets none.
        // The list is complete only when no word matched, which is when the message needs it.
        listed += (index++ ? ", \"" : "\"") + std::string(choice) + "\"";
    }
    failKey(key, "must be one of " + listed);
}

// A key that was only tested with has() still counts as unknown here.
void FieldReader::finish() const {
    for (const auto& [key, value] : object_.items()) {
        if (!taken_.contains(key)) fail("unknown " + noun_ + " '" + key + "'");
    }
}

void FieldReader::fail(const std::string& message) const {
    throw LayoutFault(where_, message);
}

// With the noun "state" and the key "normal" this gives "state 'normal' must be a string".
void FieldReader::failKey(const char* key, const std::string& requirement) const {
    fail(noun_ + " '" + key + "' " + requirement);
}

} // namespace stage::layout
