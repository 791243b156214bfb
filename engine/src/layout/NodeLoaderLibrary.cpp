#include "stage/NodeLoaderLibrary.h"

namespace stage {

NodeLoaderLibrary NodeLoaderLibrary::withEngineLoaders() {
    NodeLoaderLibrary library;
    library.registerLoader("Node", NodeLoader::loader());
    library.registerLoader("Layer", LayerLoader::loader());
    return library;
}

void NodeLoaderLibrary::registerLoader(const std::string& className, NodeLoader* loader) {
    loaders_[className] = loader;
}

NodeLoader* NodeLoaderLibrary::loaderFor(const std::string& className) const {
    const auto found = loaders_.find(className);
    return found == loaders_.end() ? nullptr : found->second.get();
}

} // namespace stage
