#pragma once
// The loaders of the engine's visual node types; `NodeLoaderLibrary::withEngineLoaders` registers
// them. Their properties are listed in FORMAT.md.

#include "stage/layout/NodeLoader.h"

namespace stage::layout {

class ColorLayerLoader : public LayerLoader {
  public:
    Node* createNode() override;
};

class SpriteLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void applyProperties(Node& node, NodeProperties& properties) const override;
};

class LabelLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void applyProperties(Node& node, NodeProperties& properties) const override;
};

class MenuLoader : public LayerLoader {
  public:
    Node* createNode() override;
};

class MenuItemImageLoader : public NodeLoader {
  public:
    Node* createNode() override;
    void applyProperties(Node& node, NodeProperties& properties) const override;
};

class ControlButtonLoader : public LayerLoader {
  public:
    Node* createNode() override;
    void applyProperties(Node& node, NodeProperties& properties) const override;
};

// Overrides createNodeWith instead of createNode, since the options must be known when the emitter
// is made.
class ParticleEmitterLoader : public NodeLoader {
  public:
    Node* createNodeWith(NodeProperties& properties) override;
};

} // namespace stage::layout
