#include "render/KeptPictures.h"

#include "render/DrawList.h"
#include "render/PixelCanvas.h"
#include "render/SourcePictures.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <optional>

namespace stage::render {

namespace {

// A sighting counts this many frames, so that a pulse of a second and a half finds its sizes again.
constexpr long kSightingFrames = 240;
// Past this many sightings the stale ones are swept out.
constexpr std::size_t kMostSightings = 4096;

void mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

} // namespace

std::size_t KeptKeyHash::operator()(const KeptKey& key) const {
    std::size_t hash = std::hash<std::uint64_t>()(key.textureId);
    mix(hash, std::bit_cast<std::uint32_t>(key.tint));
    for (int edge : key.box)
        mix(hash, static_cast<std::size_t>(edge));
    for (const PixelPoint& corner : key.corners) {
        mix(hash, std::bit_cast<std::uint32_t>(corner.x));
        mix(hash, std::bit_cast<std::uint32_t>(corner.y));
    }
    return hash;
}

void KeptPictures::notice(const Draw& draw, const SourcePictures& sources, long frame, int width,
                          int height) {
    if (draw.kind != Draw::Kind::Texture) return;
    const SourcePicture* picture = sources.find(draw.textureId);
    if (!picture) return;
    const std::optional<KeptKey> key =
        keptKeyOf(*picture, draw.textureId, draw.quad, draw.colour, width, height);
    if (!key) return; // copied as it is: nothing to keep
    if (const auto found = kept_.find(*key); found != kept_.end()) {
        found->second->lastUsed = frame;
        return;
    }
    const auto [seen, first] = sightings_.try_emplace(*key, frame);
    if (first || seen->second == frame) {
        if (sightings_.size() > kMostSightings)
            std::erase_if(sightings_,
                          [&](const auto& sighting) { return sighting.second < frame - kSightingFrames; });
        return;
    }
    if (seen->second < frame - kSightingFrames) {
        seen->second = frame; // too long ago: a first sighting again
        return;
    }
    sightings_.erase(seen);
    const auto bytes = static_cast<std::size_t>(key->box[2] - key->box[0]) *
                       static_cast<std::size_t>(key->box[3] - key->box[1]) * sizeof(std::uint32_t);
    if (!makeRoom(bytes, frame)) return;
    auto made = std::make_unique<KeptPicture>(keptPictureOf(*picture, draw.quad, draw.colour, width, height));
    made->lastUsed = frame;
    bytes_ += bytes;
    kept_.emplace(*key, std::move(made));
}

const KeptPicture* KeptPictures::find(const KeptKey& key) const {
    const auto found = kept_.find(key);
    return found == kept_.end() ? nullptr : found->second.get();
}

void KeptPictures::forget(std::uint64_t textureId) {
    std::erase_if(kept_, [&](const auto& entry) {
        if (entry.first.textureId != textureId) return false;
        bytes_ -= entry.second->pixels.size() * sizeof(std::uint32_t);
        return true;
    });
    std::erase_if(sightings_, [&](const auto& sighting) { return sighting.first.textureId == textureId; });
}

bool KeptPictures::makeRoom(std::size_t bytes, long frame) {
    if (bytes_ + bytes <= mostBytes_) return true;
    // Only pictures out of use go. Were the ones in use to make room for each other, a cycle of more
    // sizes than the store holds (a pulse) would push out each picture just before it came round again.
    std::erase_if(kept_, [&](const auto& entry) {
        if (entry.second->lastUsed >= frame - kSightingFrames) return false;
        bytes_ -= entry.second->pixels.size() * sizeof(std::uint32_t);
        return true;
    });
    return bytes_ + bytes <= mostBytes_;
}

} // namespace stage::render
