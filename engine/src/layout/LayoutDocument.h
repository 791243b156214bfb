#pragma once
// One `.stgb` file checked and parsed into plain data: the node tree, bindings, key frames and
// timelines, with every cross-reference inside the file (timeline names) already checked. Node
// properties stay JSON here; each class's loader reads and checks its own (see FORMAT.md).

#include "layout/FieldReader.h"
#include "stage/layout/Timeline.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage::layout {

enum class BindingTarget { DocumentRoot, Owner };

/// A name to bind and whom to ask about it.
struct Binding {
    std::string name;
    BindingTarget target = BindingTarget::DocumentRoot;
    std::vector<std::string> events; // control selectors only
    std::string where;               // the binding's place in the file
};

struct NodeEntry {
    std::string where;     // path in the document, for messages: "/root/children[1]"
    std::string className; // empty for a sub-layout
    std::string subLayout; // resource-relative path of the other file, for a sub-layout
    nlohmann::json properties = nlohmann::json::object();
    std::optional<Binding> member;
    std::map<std::string, int> values;                           // boxed integers for the node's own members
    std::map<std::string, std::vector<PropertyTrack>> animation; // by timeline name
    std::vector<NodeEntry> children;
};

struct CallbackEntry {
    float time = 0;
    Binding selector;
};

struct TimelineEntry {
    std::string name;
    float duration = 0;
    std::string next; // empty: none
    std::vector<CallbackEntry> callbacks;
};

struct LayoutDocument {
    NodeEntry root;
    std::vector<TimelineEntry> timelines;
    std::string autoplay; // empty: none
    std::optional<Binding> animationManagerMember;
};

/// Parses and checks a whole file. Throws `LayoutFault` at the first fault.
LayoutDocument parseLayoutDocument(std::string_view text);

/// The binding object `value` found under `key` of the object at `where`; control selectors also take
/// "events", an array of event names.
Binding parseBinding(const nlohmann::json& value, const std::string& where, const char* key,
                     bool takesEvents = false);

} // namespace stage::layout
