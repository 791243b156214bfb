/*
 * Turns the text description of a scene into a flat list of nodes, once, in the constructor; the
 * queries then scan that list from the start. No tree is built: who is below whom follows from the
 * dotted paths alone. Results point into the view's own list, in the order of the description, and
 * must not outlive the view. The queries do not look at `shown`, so hidden nodes are found too.
 */
#include "SceneView.h"

#include <cstdio>
#include <sstream>

namespace e2e {

namespace {

bool isBelow(const SceneNode& node, const SceneNode& ancestor) {
    // The dot after the prefix keeps siblings apart: 0.20 begins with 0.2 but is not below it,
    // while 0.2.1 is.
    return node.path.size() > ancestor.path.size() &&
           node.path.compare(0, ancestor.path.size(), ancestor.path) == 0 &&
           node.path[ancestor.path.size()] == '.';
}

bool isChildOf(const SceneNode& node, const SceneNode& parent) {
    return isBelow(node, parent) && node.path.find('.', parent.path.size() + 1) == std::string::npos;
}

// "0.2.1 Class tag=3 shown=1 box=1,2,3,4 text=..."
bool parseNode(const std::string& line, SceneNode& node) {
    // The text comes off first because it may hold spaces, which would upset the reading of the
    // fields; the 6 below is the length of " text=".
    const std::size_t textAt = line.find(" text=");
    if (textAt == std::string::npos) return false;
    node.text = line.substr(textAt + 6);
    std::istringstream fields(line.substr(0, textAt));
    std::string tag, shown, box;
    if (!(fields >> node.path >> node.className >> tag >> shown >> box)) return false;
    int shownFlag = 0;
    const bool read = std::sscanf(tag.c_str(), "tag=%d", &node.tag) == 1 &&
                      std::sscanf(shown.c_str(), "shown=%d", &shownFlag) == 1 &&
                      std::sscanf(box.c_str(), "box=%f,%f,%f,%f", &node.box.left, &node.box.top,
                                  &node.box.right, &node.box.bottom) == 4;
    node.shown = shownFlag == 1;
    return read;
}

} // namespace

SceneView::SceneView(const std::string& description) {
    std::istringstream lines(description);
    std::string line;
    if (!std::getline(lines, line)) return;
    int transition = 0;
    if (std::sscanf(line.c_str(), "scene stack=%d transition=%d", &sceneStack_, &transition) != 2) {
        // sscanf may have stored the stack count before failing on the rest, so it is cleared.
        sceneStack_ = 0;
        return;
    }
    inTransition_ = transition == 1;
    while (std::getline(lines, line)) {
        SceneNode node;
        // A line that does not parse is dropped and reading goes on.
        if (parseNode(line, node)) nodes_.push_back(std::move(node));
    }
}

const SceneNode* SceneView::firstOfClass(const std::string& className) const {
    for (const SceneNode& node : nodes_) {
        if (node.className == className) return &node;
    }
    return nullptr;
}

std::vector<const SceneNode*> SceneView::childrenOf(const SceneNode& parent) const {
    std::vector<const SceneNode*> children;
    for (const SceneNode& node : nodes_) {
        if (isChildOf(node, parent)) children.push_back(&node);
    }
    return children;
}

const SceneNode* SceneView::childByTag(const SceneNode& parent, int tag) const {
    for (const SceneNode* child : childrenOf(parent)) {
        // With equal tags the first child counts.
        if (child->tag == tag) return child;
    }
    return nullptr;
}

const SceneNode* SceneView::descendantOfClass(const SceneNode& ancestor, const std::string& className) const {
    for (const SceneNode& node : nodes_) {
        if (isBelow(node, ancestor) && node.className == className) return &node;
    }
    return nullptr;
}

std::vector<const SceneNode*> SceneView::descendants(const SceneNode& ancestor) const {
    std::vector<const SceneNode*> below;
    for (const SceneNode& node : nodes_) {
        if (isBelow(node, ancestor)) below.push_back(&node);
    }
    return below;
}

const SceneNode* SceneView::withText(const std::string& text) const {
    for (const SceneNode& node : nodes_) {
        if (node.text == text) return &node;
    }
    return nullptr;
}

} // namespace e2e
