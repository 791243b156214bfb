#pragma once
// Finding a layout's node by its place in the tree: the child indices from a root, counted from 0.
// Screens name each place their layout files fix (the menu's play button at 3, 0, 1, for one) as a
// `ChildPath` constant, after the node it finds.

#include <stage/scene/Node.h>

#include <array>
#include <cstddef>
#include <initializer_list>
#include <span>

/// A place in a layout's tree: the child indices, from the root down.
template <std::size_t Depth> using ChildPath = std::array<std::size_t, Depth>;

/// The node reached from `from` by the child indices in order; null when any step is missing.
inline stage::Node* childAtPath(stage::Node* from, std::span<const std::size_t> indices) {
    stage::Node* node = from;
    for (std::size_t index : indices) {
        if (!node || index >= node->childCount()) return nullptr;
        node = node->children()[index];
    }
    return node;
}

/// The same, for a place worked out as the screen runs through its children.
inline stage::Node* childAtPath(stage::Node* from, std::initializer_list<std::size_t> indices) {
    return childAtPath(from, std::span(indices.begin(), indices.size()));
}
