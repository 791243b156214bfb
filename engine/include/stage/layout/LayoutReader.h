#pragma once
// Reads a `.stgb` layout file (the format is described beside the reader's sources) into a tree of
// nodes made by the loaders of a `NodeLoaderLibrary`, with the file's `AnimationManager`.
//
//     stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
//     library.registerLoader("GameLayer", GameLayerLoader::loader());
//     stage::LayoutReader reader(library);
//     stage::LayoutRead read = reader.readFile("screens/Board.stgb");
//     if (read) read.animationManager->runTimeline("Enter");
//
// After the whole tree is made, the reader asks the targets the file names to bind members and
// resolve selectors (see LayoutBinding.h), then starts each file's autoplay timeline. A file that
// cannot be read or is wrong in any way (malformed, an unknown class, a missing sub-layout, a property
// of the wrong type) gives one error line, naming the file and the place in it, and no node; nothing
// is bound in that case.
//
// Threading: main thread only.

#include "stage/core/Geometry.h"
#include "stage/layout/AnimationManager.h"
#include "stage/layout/LayoutBinding.h"
#include "stage/layout/NodeLoaderLibrary.h"
#include "stage/scene/Node.h"

#include <string>
#include <string_view>

namespace stage {

struct LayoutReaderOptions {
    /// What bindings with target "owner" ask. Not retained. Default none.
    Ref* owner = nullptr;
    /// Asked about a member name that its target refuses. Not retained. Default none.
    MemberBinder* memberBinder = nullptr;
    /// Asked about a selector name that its target refuses. Not retained. Default none.
    SelectorResolver* selectorResolver = nullptr;
    /// The size that the document root's corner and percent units refer to. Default zero: the
    /// director's window size in design points.
    Size containerSize;
};

/// What a read gives: the root and its animation manager, or an error line.
struct LayoutRead {
    RefPtr<Node> root;
    RefPtr<AnimationManager> animationManager;
    std::string error; // empty when the read succeeded

    explicit operator bool() const { return static_cast<bool>(root); }
};

class LayoutReader {
  public:
    explicit LayoutReader(NodeLoaderLibrary library, LayoutReaderOptions options = {});

    /// Reads the file at `path` (resource-relative, or absolute).
    LayoutRead readFile(const std::string& path);
    /// Reads a document given as text; `name` stands for the file in messages. Sub-layouts are files.
    LayoutRead readText(std::string_view text, const std::string& name);

  private:
    NodeLoaderLibrary library_;
    LayoutReaderOptions options_;
};

} // namespace stage
