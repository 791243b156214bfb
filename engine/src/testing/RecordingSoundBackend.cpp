#include "stage/testing/RecordingSoundBackend.h"

#include <memory>

namespace stage {

RecordingSoundBackend& RecordingSoundBackend::install() {
    auto recorder = std::make_unique<RecordingSoundBackend>();
    RecordingSoundBackend& installed = *recorder;
    SoundEngine::shared().setBackend(std::move(recorder));
    return installed;
}

bool RecordingSoundBackend::preload(const std::string& path) {
    preloads_.push_back(path);
    return true;
}

bool RecordingSoundBackend::play(const std::string& path, float volume) {
    plays_.push_back({path, volume});
    return true;
}

void RecordingSoundBackend::clear() {
    preloads_.clear();
    plays_.clear();
    stopAllCount_ = 0;
}

} // namespace stage
