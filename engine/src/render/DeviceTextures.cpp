#include "render/DeviceTextures.h"

#include "stage/core/Log.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>

namespace stage::render {

DeviceTextures::DeviceTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

DeviceTextures::~DeviceTextures() {
    for (auto& [id, copy] : copies_)
        SDL_DestroyTexture(copy);
}

SDL_Texture* DeviceTextures::find(const Texture& texture) {
    if (auto found = copies_.find(texture.id()); found != copies_.end()) return found->second;
    SDL_Texture* copy = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    if (!copy) {
        STAGE_LOG_ERROR("Render", "cannot upload texture %s: %s", texture.name().c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    copies_.emplace(texture.id(), copy);
    return copy;
}

void DeviceTextures::forget(std::uint64_t textureId) {
    if (auto found = copies_.find(textureId); found != copies_.end()) {
        SDL_DestroyTexture(found->second);
        copies_.erase(found);
    }
}

} // namespace stage::render
