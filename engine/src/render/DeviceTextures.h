#pragma once
// The device copies of textures that one frame buffer's renderer has made. A texture is uploaded the
// first time a frame draws it and kept until the texture or the frame buffer goes; a texture that
// goes tells every live frame buffer to drop its copy, so no copy outlives its pixels.
//
// Threading: main thread only.

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace stage {
class Texture;
}

namespace stage::render {

class DeviceTextures {
  public:
    explicit DeviceTextures(SDL_Renderer* renderer);
    ~DeviceTextures();
    DeviceTextures(const DeviceTextures&) = delete;
    DeviceTextures& operator=(const DeviceTextures&) = delete;

    /// The device copy of `texture`, made now when missing; null (logged once) when the upload fails.
    SDL_Texture* find(const Texture& texture);
    std::size_t size() const { return copies_.size(); }

    /// Called by a texture as it goes: every live set drops its copy.
    static void forgetEverywhere(std::uint64_t textureId);

  private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, SDL_Texture*> copies_;
};

} // namespace stage::render
