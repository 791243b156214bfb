#pragma once
// A node loader makes the node of one class that a layout file names, and reads that class's
// properties from the file onto it.
//
// The engine's loaders know its own types. A game class gets a loader of its own that derives from
// the loader of its base type and only says how to make the node, so that the base type's properties
// still apply (a class deriving from `Layer` takes the layer properties):
//
//     class GameLayerLoader : public stage::LayerLoader {
//     public:
//         static GameLayerLoader* loader() { return stage::makeLoader<GameLayerLoader>(); }
//         stage::Node* createNode() override { return GameLayer::create(); }
//     };
//
// Ownership: loaders are reference counted; a `NodeLoaderLibrary` holds the ones registered in it.
// Threading: main thread only.

#include "stage/core/Ref.h"

namespace stage {

class Node;
/// The reader's view of one node's properties in a file; only the engine's loaders read it.
class NodeProperties;

class NodeLoader : public Ref {
  public:
    /// A loader of plain nodes, autoreleased.
    static NodeLoader* loader();

    /// A new node of the loader's class, autoreleased; null when it cannot be made.
    virtual Node* createNode();
    /// What the reader calls: `createNode()`, unless the class needs some of its properties to be
    /// made at all (a particle emitter's settings).
    virtual Node* createNodeWith(NodeProperties& properties);
    /// Reads the properties of the class (and of its base types) onto `node`.
    virtual void applyProperties(Node& node, NodeProperties& properties) const;
};

class LayerLoader : public NodeLoader {
  public:
    /// A loader of plain layers, autoreleased.
    static LayerLoader* loader();

    Node* createNode() override;
    /// Node properties, then "touchEnabled" and "backKeyEnabled". The node must be a `Layer`.
    void applyProperties(Node& node, NodeProperties& properties) const override;
};

/// Makes a loader of class `L`, autoreleased: the static factory of every loader class.
template <class L> L* makeLoader() {
    return create<L>();
}

} // namespace stage
