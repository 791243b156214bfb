#include "SdlSoundBackend.h"

#include "stage/core/Log.h"
#include "stage/io/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <cmath>

namespace stage {

namespace {
constexpr const char* kTag = "Sound";
constexpr int kMixingChannels = 16; // enough for a burst of overlapping clicks and stars

bool openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

int mixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
} // namespace

SdlSoundBackend::SdlSoundBackend() {
    open_ = openDevice();
    if (!open_) {
        STAGE_LOG_INFO(kTag, "no sound device (%s); effects play silently", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = openDevice();
    }
    if (!open_) {
        STAGE_LOG_ERROR(kTag, "cannot open even the silent sound driver: %s", SDL_GetError());
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    Mix_AllocateChannels(kMixingChannels);
}

SdlSoundBackend::~SdlSoundBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlSoundBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

Mix_Chunk* SdlSoundBackend::chunk(const std::string& path) {
    if (!open_) return nullptr;
    if (auto found = chunks_.find(path); found != chunks_.end()) return found->second.get();
    if (unloadable_.contains(path)) return nullptr;
    Mix_Chunk* loaded = Mix_LoadWAV(FileUtils::shared().fullPath(path).c_str());
    if (!loaded) {
        STAGE_LOG_ERROR(kTag, "cannot load sound effect %s: %s", path.c_str(), Mix_GetError());
        unloadable_.insert(path);
        return nullptr;
    }
    chunks_.emplace(path, loaded);
    return loaded;
}

bool SdlSoundBackend::preload(const std::string& path) {
    return chunk(path) != nullptr;
}

bool SdlSoundBackend::play(const std::string& path, float volume) {
    Mix_Chunk* effect = chunk(path);
    if (!effect) return false;
    if (volume <= 0.0f) return true; // muted: nothing to hear, nothing to mix
    const int channel = Mix_PlayChannel(-1, effect, 0);
    if (channel < 0) return false; // every channel busy: this click is dropped
    Mix_Volume(channel, mixerVolume(volume));
    return true;
}

void SdlSoundBackend::stopAll() {
    if (open_) Mix_HaltChannel(-1);
}

void SdlSoundBackend::setVolume(float volume) {
    if (open_) Mix_Volume(-1, mixerVolume(volume));
}

} // namespace stage
