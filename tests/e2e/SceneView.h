#pragma once
// The running scene as the library describes it (lexiview_test_describeScene), parsed into lines that
// a test can search: class, tag, where it is on the surface, whether it shows, a label's text.

#include <string>
#include <vector>

namespace e2e {

struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
    float centreX() const { return (left + right) / 2; }
    float centreY() const { return (top + bottom) / 2; }
};

struct SceneNode {
    std::string path;      ///< child indices from the scene, "0.2.1"
    std::string className; ///< "GameLayer", "stage::ControlButton", ...
    int tag = -1;
    bool shown = false;
    Box box; ///< host pixels, origin top left
    std::string text;
};

class SceneView {
  public:
    /// Parses a description; an empty or malformed text gives an empty view (sceneStack 0).
    explicit SceneView(const std::string& description);

    int sceneStack() const { return sceneStack_; }
    bool inTransition() const { return inTransition_; }
    const std::vector<SceneNode>& nodes() const { return nodes_; }

    /// The first node of that class, or null.
    const SceneNode* firstOfClass(const std::string& className) const;
    bool has(const std::string& className) const { return firstOfClass(className) != nullptr; }
    /// The direct children of the node at `path`, in child order.
    std::vector<const SceneNode*> childrenOf(const SceneNode& parent) const;
    /// The child of `parent` with that tag, or null.
    const SceneNode* childByTag(const SceneNode& parent, int tag) const;
    /// The first node below `ancestor` (any depth) of that class, or null.
    const SceneNode* descendantOfClass(const SceneNode& ancestor, const std::string& className) const;
    /// Every node below `ancestor` (any depth), depth first in child order.
    std::vector<const SceneNode*> descendants(const SceneNode& ancestor) const;
    /// The first node, anywhere, whose text is `text`, or null.
    const SceneNode* withText(const std::string& text) const;

  private:
    int sceneStack_ = 0;
    bool inTransition_ = false;
    std::vector<SceneNode> nodes_;
};

} // namespace e2e
