#pragma once
// Finding a layout's node by its place in the tree: the child indices from a root, counted from 0.
// Screens use it for the nodes their layout files carry at fixed positions (the menu's play button at
// 3, 0, 1; the game screen's shake nodes at 4, 0, 0 and 4, 0, 1).

#include <stage/scene/Node.h>

#include <cstddef>
#include <initializer_list>

/// The node reached from `from` by the child indices in order; null when any step is missing.
inline stage::Node* childAtPath(stage::Node* from, std::initializer_list<std::size_t> indices) {
    stage::Node* node = from;
    for (std::size_t index : indices) {
        if (!node || index >= node->childCount()) return nullptr;
        node = node->children()[index];
    }
    return node;
}
