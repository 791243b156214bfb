#pragma once
// The textures as the pixel canvas reads them: premultiplied ARGB pictures, made the first
// time a frame draws a texture and kept until the texture goes. An opaque texture is read in place, as
// premultiplying changes nothing there.
//
// Threading: `prepare` on the main thread; `find` from any painting thread once the frame's textures
// are prepared (nothing is added or dropped while a frame paints).

#include "render/TextureCopyKeeper.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stage {
class Texture;
}

namespace stage::render {

struct SourcePicture {
    std::uint32_t* pixels = nullptr; // premultiplied ARGB rows; the set owns them
    int pitch = 0;                   // bytes from one row to the next
    int width = 0;
    int height = 0;
    bool opaque = false; // every pixel's alpha is 255
};

class SourcePictures : public TextureCopyKeeper {
  public:
    /// Makes the picture of `texture` when it has none yet.
    void prepare(const Texture& texture);
    /// The prepared picture of the texture `textureId`, or null.
    const SourcePicture* find(std::uint64_t textureId) const;
    void forget(std::uint64_t textureId) override;
    std::size_t size() const { return pictures_.size(); }

  private:
    struct Kept {
        SourcePicture picture;
        std::vector<std::uint32_t> premultiplied; // empty when the texture is read in place
    };
    std::unordered_map<std::uint64_t, std::unique_ptr<Kept>> pictures_;
};

} // namespace stage::render
