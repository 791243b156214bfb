#pragma once
// Which loader makes the nodes of each class name a layout file uses.
//
// `NodeLoaderLibrary::withEngineLoaders()` gives a fresh library that knows the engine's own types
// ("Node", "Layer", "ColorLayer", "Sprite", "Label", "Menu", "MenuItemImage", "ControlButton",
// "ParticleEmitter"); each read registers the game's classes it needs. The same class name may stand
// for different game classes in different reads, each with its own library.
//
// A library is a value: copying it shares the loaders. Threading: main thread only.

#include "stage/layout/NodeLoader.h"

#include <map>
#include <string>

namespace stage {

class NodeLoaderLibrary {
  public:
    /// An empty library.
    NodeLoaderLibrary() = default;
    /// A library with the engine's own types registered.
    static NodeLoaderLibrary withEngineLoaders();

    /// Registers (or replaces) the loader for `className`; the library retains it.
    void registerLoader(const std::string& className, NodeLoader* loader);
    /// The loader for `className`, or null when none is registered.
    NodeLoader* loaderFor(const std::string& className) const;

  private:
    std::map<std::string, RefPtr<NodeLoader>> loaders_;
};

} // namespace stage
