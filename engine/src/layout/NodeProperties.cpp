/*
 * Gives a loader access to one node's properties and turns selector bindings among them into
 * entries in the scope's pending list, each labelled with file and path.
 */
#include "layout/NodeProperties.h"

namespace stage {

// `scope_` is kept as a reference, so the scope must outlive this object.
NodeProperties::NodeProperties(const nlohmann::json& properties, const std::string& where, Size parentSize,
                               const BindingScope& scope)
    : fields_(properties, where, "property"), parentSize_(parentSize), scope_(scope) {}

std::optional<layout::Binding> NodeProperties::binding(const char* key, bool takesEvents) {
    const nlohmann::json* value = fields_.take(key);
    if (!value) return std::nullopt;
    return layout::parseBinding(*value, fields_.where(), key, takesEvents);
}

void NodeProperties::menuSelector(const char* key, std::function<void(MenuHandler)> apply) {
    // Without the key nothing is queued and `apply` is dropped uncalled.
    if (const auto selector = binding(key)) {
        scope_.pending->menuSelector(scope_.targetOf(*selector), selector->name,
                                     scope_.file + ": " + selector->where, std::move(apply));
    }
}

void NodeProperties::controlSelector(const layout::Binding& selector,
                                     std::function<void(ControlHandler)> apply) {
    scope_.pending->controlSelector(scope_.targetOf(selector), selector.name,
                                    scope_.file + ": " + selector.where, std::move(apply));
}

} // namespace stage
