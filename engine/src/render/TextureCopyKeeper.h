#pragma once
// Anything that keeps its own copy of textures (a renderer's device copies, a canvas's premultiplied
// pictures) is told when a texture goes, so that no copy outlives its pixels.
//
// Threading: main thread only.

#include <cstdint>

namespace stage::render {

class TextureCopyKeeper {
  public:
    TextureCopyKeeper();
    virtual ~TextureCopyKeeper();
    TextureCopyKeeper(const TextureCopyKeeper&) = delete;
    TextureCopyKeeper& operator=(const TextureCopyKeeper&) = delete;

    /// Drops the copy of the texture `textureId`, if any.
    virtual void forget(std::uint64_t textureId) = 0;

    /// Called by a texture as it goes: every live keeper drops its copy.
    static void forgetEverywhere(std::uint64_t textureId);
};

} // namespace stage::render
