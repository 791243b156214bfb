#pragma once
// Shares one texture per image file between every sprite that shows it.
//
// Paths are resource-relative (or absolute) as `FileUtils::fullPath` reads them. At a content scale
// factor of 2 a file "name.png" is served from "name@2x.png" when the art kit ships one, so the same
// layout looks sharp on a dense screen. The cache keeps a texture while anything else holds it; a
// texture that nothing holds any more is dropped the next time a file must be read.
//
// Threading: main thread only.

#include "stage/render/Texture.h"

#include <map>
#include <string>
#include <string_view>

namespace stage {

class TextureCache {
  public:
    static TextureCache& shared();

    /// The texture for `path`, read on first use; null (with one log line) when it cannot be read.
    RefPtr<Texture> textureForFile(std::string_view path, float contentScaleFactor);
    /// Drops every cached texture; sprites keep the ones they hold.
    void removeAll();
    std::size_t size() const { return textures_.size(); }

    /// The file actually read for `path`: "<stem>@2x.<ext>" at a factor of 2 when it exists, else `path`.
    static std::string resolvedPath(std::string_view path, float contentScaleFactor);

  private:
    TextureCache() = default;
    void removeUnused();

    std::map<std::string, RefPtr<Texture>, std::less<>> textures_;
};

} // namespace stage
