#pragma once
// The questions every touchable node asks before it takes a touch.

#include "stage/scene/Node.h"

namespace stage {

/// Whether `node` and all its ancestors are visible, so the player can see what they would press.
inline bool shownOnScreen(const Node& node) {
    for (const Node* each = &node; each; each = each->parent()) {
        if (!each->isVisible()) return false;
    }
    return true;
}

/// Whether `worldPoint` lies on `node`'s content rectangle, edges included.
inline bool containsWorldPoint(const Node& node, Vec2 worldPoint) {
    return Rect(Vec2(), node.contentSize()).containsPoint(node.convertToNodeSpace(worldPoint));
}

} // namespace stage
