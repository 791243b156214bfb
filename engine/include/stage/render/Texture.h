#pragma once
// A decoded picture in memory, ready to be drawn. Sprites and labels refer to a texture; the texture
// cache shares one texture between every sprite made from the same file.
//
// The pixels live in the texture (premultiplied nowhere: plain RGBA with alpha); each frame buffer that
// draws the texture makes its own device copy once and keeps it until the texture goes.
//
// Threading: main thread only.

#include "stage/core/Ref.h"

#include <cstdint>
#include <string>

struct SDL_Surface;

namespace stage {

class Image;

class Texture : public Ref {
  public:
    /// Adopts `pixels` (any format; converted to the frame buffer's format). Returns null, with one log
    /// line, when the surface is null or cannot be converted. `name` is what log lines call it.
    static RefPtr<Texture> fromSurface(SDL_Surface* pixels, std::string name);
    /// Decodes an image file (PNG or JPEG) by its full path; null with one log line when it cannot.
    static RefPtr<Texture> fromFile(const std::string& fullPath);
    /// A copy of a decoded picture (a downloaded one); null with one log line when it is empty.
    static RefPtr<Texture> fromImage(const Image& image, std::string name);

    int pixelWidth() const;
    int pixelHeight() const;
    const std::string& name() const { return name_; }
    /// Never reused, so a frame buffer can tell textures apart even after one is freed.
    std::uint64_t id() const { return id_; }

    /// The engine's own drawing code reads the pixels through this; the game never needs it.
    SDL_Surface* surface() const { return surface_; }

  private:
    Texture(SDL_Surface* surface, std::string name);
    ~Texture() override;

    SDL_Surface* surface_;
    std::string name_;
    std::uint64_t id_;
};

} // namespace stage
