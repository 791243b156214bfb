#pragma once
// Sound effects: short one-shot sounds such as a button click or a tile landing in its slot.
//
// The engine owns one backend. By default that is SDL_mixer, opened on the first preload or play; when
// no sound device opens (a machine without a sound card) it runs on SDL's silent dummy driver, so the
// game behaves the same with or without sound. Tests install a `RecordingSoundBackend` instead.
//
// Paths are resource-relative (for example "sounds/click.mp3") or absolute; a backend gets them as
// given. Threading: main thread only.

#include <memory>
#include <string>
#include <string_view>

namespace stage {

/// Where effects are actually loaded and played. The volume is always within 0..1.
class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    /// Loads the effect so that a later play starts at once. False when it cannot be loaded.
    virtual bool preload(const std::string& path) = 0;
    /// Plays the effect once, loading it first when needed. False when it cannot be played.
    virtual bool play(const std::string& path, float volume) = 0;
    virtual void stopAll() = 0;
    /// Effects already playing follow the new volume.
    virtual void setVolume(float volume) = 0;
};

class SoundEngine {
  public:
    static SoundEngine& shared();

    /// False (with one log line per file) when the effect cannot be loaded.
    bool preloadEffect(std::string_view path);
    /// Plays the effect once at the effects volume. A missing file plays nothing.
    bool playEffect(std::string_view path);
    void stopAllEffects();
    /// 0 mutes, 1 is full volume; values outside are clamped. Default 1.
    void setEffectsVolume(float volume);
    float effectsVolume() const { return volume_; }

    /// Replaces the backend and hands it the current volume; returns the previous one (may be empty).
    std::unique_ptr<SoundBackend> setBackend(std::unique_ptr<SoundBackend> backend);
    /// Drops the backend and closes the sound device; the next preload or play opens it again.
    void shutdown();

  private:
    SoundEngine() = default;
    SoundBackend& backend();

    std::unique_ptr<SoundBackend> backend_;
    float volume_ = 1.0f;
};

} // namespace stage
