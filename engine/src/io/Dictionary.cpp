#include "stage/io/Dictionary.h"

#include "stage/core/Log.h"
#include "stage/io/FileUtils.h"

#include <pugixml.hpp>

namespace stage {

namespace {
constexpr const char* kTag = "Dictionary";
}

Dictionary Dictionary::fromFile(std::string_view path) {
    const auto bytes = FileUtils::shared().readWholeFile(path);
    if (!bytes) {
        STAGE_LOG_WARN(kTag, "cannot read %.*s; using an empty table", static_cast<int>(path.size()),
                       path.data());
        return {};
    }
    return fromXml(*bytes, path);
}

Dictionary Dictionary::fromXml(std::string_view document, std::string_view source) {
    const auto fail = [&](const char* why) {
        STAGE_LOG_WARN(kTag, "%.*s is not a property list (%s); using an empty table",
                       static_cast<int>(source.size()), source.data(), why);
        return Dictionary();
    };
    pugi::xml_document xml;
    const pugi::xml_parse_result parsed = xml.load_buffer(document.data(), document.size());
    if (!parsed) return fail(parsed.description());
    const pugi::xml_node dict = xml.child("plist").child("dict");
    if (!dict) return fail("no <plist><dict>");

    Dictionary table;
    // Entries alternate: a <key>, then its value element.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        const pugi::xml_node value = key.next_sibling();
        if (std::string_view(value.name()) == "string") table.texts_[key.child_value()] = value.child_value();
    }
    return table;
}

std::optional<std::string> Dictionary::text(std::string_view key) const {
    if (auto found = texts_.find(key); found != texts_.end()) return found->second;
    return std::nullopt;
}

} // namespace stage
