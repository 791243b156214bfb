#include "stage/render/TextureCache.h"

#include "stage/io/FileUtils.h"

#include <filesystem>

namespace stage {

TextureCache& TextureCache::shared() {
    static TextureCache instance;
    return instance;
}

std::string TextureCache::resolvedPath(std::string_view path, float contentScaleFactor) {
    const std::string full = FileUtils::shared().fullPath(path);
    if (contentScaleFactor < 2.0f) return full;
    std::filesystem::path doubled(full);
    doubled.replace_filename(doubled.stem().string() + "@2x" + doubled.extension().string());
    std::error_code error;
    if (std::filesystem::is_regular_file(doubled, error)) return doubled.string();
    return full;
}

RefPtr<Texture> TextureCache::textureForFile(std::string_view path, float contentScaleFactor) {
    const std::string file = resolvedPath(path, contentScaleFactor);
    if (auto found = textures_.find(file); found != textures_.end()) return found->second;
    removeUnused();
    RefPtr<Texture> texture = Texture::fromFile(file);
    if (texture) textures_.emplace(file, texture);
    return texture;
}

void TextureCache::removeAll() {
    textures_.clear();
}

void TextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

} // namespace stage
