#pragma once
// Makes the nodes, the timelines and the animation manager of one layout file, reading its
// sub-layouts as documents of their own. Bindings are only collected here (see PendingBindings).

#include "layout/PendingBindings.h"
#include "stage/core/Geometry.h"
#include "stage/layout/AnimationManager.h"
#include "stage/layout/NodeLoaderLibrary.h"
#include "stage/scene/Node.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace stage::layout {

/// A read failed: the whole error line, naming the file and the place in it.
struct LayoutError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What all the documents of one read share.
struct ReadContext {
    const NodeLoaderLibrary& library;
    Ref* owner = nullptr;
    PendingBindings pending;
    /// Timelines to start once everything is bound: each file's autoplay.
    std::vector<std::pair<AnimationManager*, std::string>> autoplays;
    /// The files being read, outermost first (a file may not contain itself).
    std::vector<std::string> openFiles;
};

struct BuiltDocument {
    RefPtr<Node> root;
    NodeLoader* rootLoader = nullptr;
    RefPtr<AnimationManager> animationManager;
};

/// Builds the document `text`, called `file` in messages, inside a parent of `containerSize`.
/// Throws `LayoutError` when anything in it (or in its sub-layouts) is wrong.
BuiltDocument buildDocument(std::string_view text, const std::string& file, Size containerSize,
                            ReadContext& context);

} // namespace stage::layout
