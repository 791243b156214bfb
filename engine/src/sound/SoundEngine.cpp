#include "stage/sound/SoundEngine.h"

#include "SdlSoundBackend.h"

#include <algorithm>
#include <cmath>

namespace stage {

SoundEngine& SoundEngine::shared() {
    static SoundEngine instance;
    return instance;
}

SoundBackend& SoundEngine::backend() {
    if (!backend_) setBackend(std::make_unique<SdlSoundBackend>());
    return *backend_;
}

bool SoundEngine::preloadEffect(std::string_view path) {
    return backend().preload(std::string(path));
}

bool SoundEngine::playEffect(std::string_view path) {
    return backend().play(std::string(path), volume_);
}

void SoundEngine::stopAllEffects() {
    // Nothing can be playing before a backend exists, and stopping should not open the sound device.
    if (backend_) backend_->stopAll();
}

void SoundEngine::setEffectsVolume(float volume) {
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (backend_) backend_->setVolume(volume_);
}

std::unique_ptr<SoundBackend> SoundEngine::setBackend(std::unique_ptr<SoundBackend> backend) {
    std::swap(backend_, backend);
    if (backend_) backend_->setVolume(volume_);
    return backend;
}

void SoundEngine::shutdown() {
    backend_.reset();
}

} // namespace stage
