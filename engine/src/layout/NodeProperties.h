#pragma once
// What a loader sees of one node's entry in a file: its properties (typed, checked, each key read at
// most once), the size of the parent it is placed in, and a way to leave selector bindings for the
// reader to resolve once the whole read has succeeded.

#include "layout/FieldReader.h"
#include "layout/LayoutDocument.h"
#include "layout/PendingBindings.h"
#include "stage/core/Geometry.h"

#include <string>

namespace stage {

class Ref;

/// Whom a file's bindings mean: the file's own root, and the reader's owner.
struct BindingScope {
    std::string file;
    Ref* documentRoot = nullptr;
    Ref* owner = nullptr;
    layout::PendingBindings* pending = nullptr;

    Ref* targetOf(const layout::Binding& binding) const {
        return binding.target == layout::BindingTarget::Owner ? owner : documentRoot;
    }
};

class NodeProperties {
  public:
    NodeProperties(const nlohmann::json& properties, const std::string& where, Size parentSize,
                   const BindingScope& scope);

    layout::FieldReader& fields() { return fields_; }
    Size parentSize() const { return parentSize_; }

    /// A binding object under `key` (see the layout format); nothing when the key is absent.
    std::optional<layout::Binding> binding(const char* key, bool takesEvents = false);
    /// Leaves the menu selector under `key` for the reader; `apply` gets the handler.
    void menuSelector(const char* key, std::function<void(MenuHandler)> apply);
    /// Leaves a control selector the loader has read with `binding`.
    void controlSelector(const layout::Binding& binding, std::function<void(ControlHandler)> apply);

    /// Faults on any property nobody read.
    void finish() const { fields_.finish(); }

  private:
    layout::FieldReader fields_;
    Size parentSize_;
    const BindingScope& scope_;
};

} // namespace stage
