#include "render/SourcePictures.h"

#include "stage/render/Texture.h"

#include <SDL2/SDL.h>

namespace stage::render {

namespace {

bool everyPixelOpaque(const SDL_Surface& surface) {
    for (int y = 0; y < surface.h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
        for (int x = 0; x < surface.w; ++x)
            if (row[x] < 0xff000000u) return false;
    }
    return true;
}

std::uint32_t premultiply(std::uint32_t argb) {
    const std::uint32_t alpha = argb >> 24;
    auto channel = [&](int shift) {
        const std::uint32_t product = (argb >> shift & 0xffu) * alpha + 128;
        return ((product + (product >> 8)) >> 8) << shift;
    };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

} // namespace

void SourcePictures::prepare(const Texture& texture) {
    if (pictures_.contains(texture.id())) return;
    const SDL_Surface& surface = *texture.surface(); // ARGB8888, straight alpha
    auto kept = std::make_unique<Kept>();
    kept->picture.width = surface.w;
    kept->picture.height = surface.h;
    kept->picture.opaque = everyPixelOpaque(surface);
    if (kept->picture.opaque) {
        kept->picture.pixels = static_cast<std::uint32_t*>(surface.pixels);
        kept->picture.pitch = surface.pitch;
    } else {
        kept->premultiplied.resize(static_cast<std::size_t>(surface.w) * static_cast<std::size_t>(surface.h));
        for (int y = 0; y < surface.h; ++y) {
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch);
            for (int x = 0; x < surface.w; ++x)
                kept->premultiplied[static_cast<std::size_t>(y) * surface.w + x] = premultiply(row[x]);
        }
        kept->picture.pixels = kept->premultiplied.data();
        kept->picture.pitch = surface.w * 4;
    }
    pictures_.emplace(texture.id(), std::move(kept));
}

const SourcePicture* SourcePictures::find(std::uint64_t textureId) const {
    const auto found = pictures_.find(textureId);
    return found == pictures_.end() ? nullptr : &found->second->picture;
}

void SourcePictures::forget(std::uint64_t textureId) {
    const auto found = pictures_.find(textureId);
    if (found != pictures_.end()) pictures_.erase(found);
}

} // namespace stage::render
