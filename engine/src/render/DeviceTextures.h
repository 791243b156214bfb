#pragma once
// The device copies of textures that one frame buffer's renderer has made. A texture is uploaded the
// first time a frame draws it and kept until the texture or the frame buffer goes.
//
// A picture drawn upright is uploaded as it is: its edges stay as sharp as the software painter's. One
// drawn turned or skewed is uploaded with a border one pixel wide (`kBorder`), of the colours of its
// edge but see-through: drawn one texel larger all round and filtered, its edges fade out over a pixel,
// as the software painter's do, instead of stepping. A picture drawn both ways has both copies.
//
// Threading: main thread only.

#include "render/TextureCopyKeeper.h"

#include <cstdint>
#include <map>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;

namespace stage {
class Texture;
}

namespace stage::render {

class DeviceTextures : public TextureCopyKeeper {
  public:
    /// Pixels of border on each side of a device copy.
    static constexpr int kBorder = 1;

    explicit DeviceTextures(SDL_Renderer* renderer);
    ~DeviceTextures() override;
    DeviceTextures(const DeviceTextures&) = delete;
    DeviceTextures& operator=(const DeviceTextures&) = delete;

    enum class Edges { AsDrawn, FadingBorder };

    /// The device copy of `texture` with `edges`, made now when missing; null (logged once) when the
    /// upload fails.
    SDL_Texture* find(const Texture& texture, Edges edges);
    std::size_t size() const { return copies_.size(); }

    void forget(std::uint64_t textureId) override;

  private:
    SDL_Renderer* renderer_;
    /// Keyed by texture id and edges.
    std::map<std::pair<std::uint64_t, Edges>, SDL_Texture*> copies_;
};

} // namespace stage::render
