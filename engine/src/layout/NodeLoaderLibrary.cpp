#include "stage/layout/NodeLoaderLibrary.h"

#include "layout/EngineLoaders.h"

namespace stage {

NodeLoaderLibrary NodeLoaderLibrary::withEngineLoaders() {
    NodeLoaderLibrary library;
    library.registerLoader("Node", NodeLoader::loader());
    library.registerLoader("Layer", LayerLoader::loader());
    library.registerLoader("ColorLayer", makeLoader<layout::ColorLayerLoader>());
    library.registerLoader("Sprite", makeLoader<layout::SpriteLoader>());
    library.registerLoader("Label", makeLoader<layout::LabelLoader>());
    library.registerLoader("Menu", makeLoader<layout::MenuLoader>());
    library.registerLoader("MenuItemImage", makeLoader<layout::MenuItemImageLoader>());
    library.registerLoader("ControlButton", makeLoader<layout::ControlButtonLoader>());
    library.registerLoader("ParticleEmitter", makeLoader<layout::ParticleEmitterLoader>());
    return library;
}

void NodeLoaderLibrary::registerLoader(const std::string& className, NodeLoader* loader) {
    // Registering a name again replaces its loader, so a custom "Sprite" can take the place of the
    // engine's.
    loaders_[className] = loader;
}

NodeLoader* NodeLoaderLibrary::loaderFor(const std::string& className) const {
    const auto found = loaders_.find(className);
    // An unknown name gives null, which the caller has to check for.
    return found == loaders_.end() ? nullptr : found->second.get();
}

} // namespace stage
