#pragma once
// A sound backend that plays nothing and remembers what it was asked, for tests:
//
//     auto& sounds = stage::RecordingSoundBackend::install();
//     ... run the screen ...
//     EXPECT_EQ(sounds.plays().back().path, "sounds/click.mp3");
//
// Threading: main thread only.

#include "stage/sound/SoundEngine.h"

#include <string>
#include <vector>

namespace stage {

class RecordingSoundBackend : public SoundBackend {
  public:
    struct Play {
        std::string path;
        float volume = 1.0f; ///< the effects volume when the play was asked for
    };

    /// Puts a fresh recorder into `SoundEngine::shared()`. The reference stays valid until the engine's
    /// backend is replaced or shut down.
    static RecordingSoundBackend& install();

    bool preload(const std::string& path) override;
    bool play(const std::string& path, float volume) override;
    void stopAll() override { ++stopAllCount_; }
    void setVolume(float volume) override { volume_ = volume; }

    const std::vector<std::string>& preloads() const { return preloads_; }
    const std::vector<Play>& plays() const { return plays_; }
    int stopAllCount() const { return stopAllCount_; }
    float volume() const { return volume_; }
    /// Forgets everything recorded so far.
    void clear();

  private:
    std::vector<std::string> preloads_;
    std::vector<Play> plays_;
    int stopAllCount_ = 0;
    float volume_ = 1.0f;
};

} // namespace stage
