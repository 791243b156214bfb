#pragma once
// The SDL_mixer sound backend. Opens the sound device when created; when none opens, it runs on SDL's
// dummy driver (silent, but loading and playing behave the same). Loaded effects stay cached by path
// until the backend goes; a file that failed to load is remembered, so it is logged only once.

#include "stage/sound/SoundEngine.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct Mix_Chunk;

namespace stage {

class SdlSoundBackend : public SoundBackend {
  public:
    SdlSoundBackend();
    ~SdlSoundBackend() override;
    SdlSoundBackend(const SdlSoundBackend&) = delete;
    SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

    bool preload(const std::string& path) override;
    bool play(const std::string& path, float volume) override;
    void stopAll() override;
    void setVolume(float volume) override;

  private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    Mix_Chunk* chunk(const std::string& path);

    bool open_ = false;
    std::unordered_map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> chunks_;
    std::unordered_set<std::string> unloadable_;
};

} // namespace stage
