#include "stage/render/Texture.h"

#include "render/TextureCopyKeeper.h"
#include "stage/core/Log.h"
#include "stage/io/Image.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

namespace stage {

namespace {
constexpr const char* kTag = "Texture";

std::uint64_t nextTextureId() {
    static std::uint64_t counter = 0;
    return ++counter;
}
} // namespace

RefPtr<Texture> Texture::fromSurface(SDL_Surface* pixels, std::string name) {
    if (!pixels) {
        STAGE_LOG_ERROR(kTag, "no pixels for %s", name.c_str());
        return {};
    }
    // The frame buffer's own format, so drawing never converts per pixel.
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(pixels);
    if (!converted) {
        STAGE_LOG_ERROR(kTag, "cannot convert %s: %s", name.c_str(), SDL_GetError());
        return {};
    }
    return adopt(new Texture(converted, std::move(name)));
}

RefPtr<Texture> Texture::fromFile(const std::string& fullPath) {
    SDL_Surface* decoded = IMG_Load(fullPath.c_str());
    if (!decoded) {
        STAGE_LOG_ERROR(kTag, "cannot read image %s: %s", fullPath.c_str(), IMG_GetError());
        return {};
    }
    return fromSurface(decoded, fullPath);
}

RefPtr<Texture> Texture::fromImage(const Image& image, std::string name) {
    if (image.empty()) {
        STAGE_LOG_ERROR(kTag, "empty picture %s", name.c_str());
        return {};
    }
    // A view of the image's RGBA bytes; fromSurface copies them into a texture of its own.
    SDL_Surface* view =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.data()), image.width(),
                                           image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    return fromSurface(view, std::move(name));
}

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)), id_(nextTextureId()) {}

Texture::~Texture() {
    render::TextureCopyKeeper::forgetEverywhere(id_);
    SDL_FreeSurface(surface_);
}

int Texture::pixelWidth() const {
    return surface_->w;
}
int Texture::pixelHeight() const {
    return surface_->h;
}

} // namespace stage
