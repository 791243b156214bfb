#include "render/DeviceTextures.h"

#include "stage/core/Log.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <algorithm>

namespace stage::render {

namespace {
constexpr int kBorder = DeviceTextures::kBorder;

// `picture`, as ARGB, inside a border of its edge pixels made fully see-through; null when SDL cannot.
SDL_Surface* withSeeThroughBorder(SDL_Surface* picture) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(0, argb->w + 2 * kBorder, argb->h + 2 * kBorder, 32,
                                                         SDL_PIXELFORMAT_ARGB8888);
    if (framed) {
        const auto* from = static_cast<const Uint32*>(argb->pixels);
        auto* to = static_cast<Uint32*>(framed->pixels);
        const int fromPitch = argb->pitch / 4, toPitch = framed->pitch / 4;
        for (int y = 0; y < framed->h; ++y) {
            const int sourceY = std::clamp(y - kBorder, 0, argb->h - 1);
            for (int x = 0; x < framed->w; ++x) {
                const int sourceX = std::clamp(x - kBorder, 0, argb->w - 1);
                const Uint32 pixel = from[sourceY * fromPitch + sourceX];
                const bool inside = sourceY == y - kBorder && sourceX == x - kBorder;
                to[y * toPitch + x] = inside ? pixel : pixel & 0x00FFFFFFu;
            }
        }
    }
    SDL_FreeSurface(argb);
    return framed;
}
} // namespace

DeviceTextures::DeviceTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

DeviceTextures::~DeviceTextures() {
    for (auto& [id, copy] : copies_)
        SDL_DestroyTexture(copy);
}

SDL_Texture* DeviceTextures::find(const Texture& texture, Edges edges) {
    const auto key = std::make_pair(texture.id(), edges);
    if (auto found = copies_.find(key); found != copies_.end()) return found->second;
    SDL_Surface* framed = edges == Edges::FadingBorder ? withSeeThroughBorder(texture.surface()) : nullptr;
    SDL_Surface* uploaded = edges == Edges::FadingBorder ? framed : texture.surface();
    SDL_Texture* copy = uploaded ? SDL_CreateTextureFromSurface(renderer_, uploaded) : nullptr;
    SDL_FreeSurface(framed);
    if (!copy) {
        STAGE_LOG_ERROR("Render", "cannot upload texture %s: %s", texture.name().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    copies_.emplace(key, copy);
    return copy;
}

void DeviceTextures::forget(std::uint64_t textureId) {
    for (auto at = copies_.lower_bound({textureId, Edges::AsDrawn});
         at != copies_.end() && at->first.first == textureId;) {
        SDL_DestroyTexture(at->second);
        at = copies_.erase(at);
    }
}

} // namespace stage::render
