#pragma once
// The device copies of textures that one frame buffer's renderer has made. A texture is uploaded the
// first time a frame draws it and kept until the texture or the frame buffer goes.
//
// Threading: main thread only.

#include "render/TextureCopyKeeper.h"

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace stage {
class Texture;
}

namespace stage::render {

class DeviceTextures : public TextureCopyKeeper {
  public:
    explicit DeviceTextures(SDL_Renderer* renderer);
    ~DeviceTextures() override;
    DeviceTextures(const DeviceTextures&) = delete;
    DeviceTextures& operator=(const DeviceTextures&) = delete;

    /// The device copy of `texture`, made now when missing; null (logged once) when the upload fails.
    SDL_Texture* find(const Texture& texture);
    std::size_t size() const { return copies_.size(); }

    void forget(std::uint64_t textureId) override;

  private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::uint64_t, SDL_Texture*> copies_;
};

} // namespace stage::render
