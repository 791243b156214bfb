#include "render/KeptPictures.h"

#include "render/DrawList.h"
#include "render/PixelCanvas.h"
#include "render/SourcePictures.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <optional>
#include <utility>

namespace stage::render {

namespace {

// A generation of sightings spans this many frames, so that a sighting counts for at least as long:
// long enough for a pulse of a second and a half to find its sizes again.
constexpr long kGenerationFrames = 240;
// A generation of more sightings than this gives way to the next early.
constexpr std::size_t kMostSightings = 4096;

// The bits of a four-byte value (std::bit_cast is missing from the browser build's library).
template <class Value> std::uint32_t bitsOf(const Value& value) {
    static_assert(sizeof(Value) == sizeof(std::uint32_t));
    std::uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

void mix(std::size_t& hash, std::size_t value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

} // namespace

std::size_t KeptKeyHash::operator()(const KeptKey& key) const {
    std::size_t hash = std::hash<std::uint64_t>()(key.textureId);
    mix(hash, bitsOf(key.tint));
    for (int edge : key.box)
        mix(hash, static_cast<std::size_t>(edge));
    for (const PixelPoint& corner : key.corners) {
        mix(hash, bitsOf(corner.x));
        mix(hash, bitsOf(corner.y));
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
    if (!seenBefore(*key, frame)) return;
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
    for (Sightings* sightings : {&younger_, &older_})
        std::erase_if(*sightings,
                      [&](const auto& sighting) { return sighting.first.textureId == textureId; });
}

bool KeptPictures::seenBefore(const KeptKey& key, long frame) {
    if (frame - youngerSince_ >= 2 * kGenerationFrames) {
        older_.clear(); // both generations are past counting
        younger_.clear();
        youngerSince_ = frame;
    } else if (frame - youngerSince_ >= kGenerationFrames || younger_.size() >= kMostSightings) {
        older_ = std::exchange(younger_, {});
        youngerSince_ = frame;
    }
    const auto [seen, first] = younger_.try_emplace(key, frame);
    if (!first) {
        if (seen->second == frame) return false;
        younger_.erase(seen);
        return true;
    }
    if (const auto earlier = older_.find(key); earlier != older_.end()) {
        younger_.erase(seen);
        older_.erase(earlier);
        return true;
    }
    return false;
}

bool KeptPictures::makeRoom(std::size_t bytes, long frame) {
    if (bytes_ + bytes <= mostBytes_) return true;
    std::vector<std::pair<long, const KeptKey*>> byAge; // the pictures that may go, used longest ago first
    for (const auto& [key, picture] : kept_)
        if (picture->lastUsed < frame) byAge.emplace_back(picture->lastUsed, &key);
    std::sort(byAge.begin(), byAge.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t freed = 0, going = 0;
    while (bytes_ - freed + bytes > mostBytes_ && going < byAge.size())
        freed += kept_.at(*byAge[going++].second)->pixels.size() * sizeof(std::uint32_t);
    if (bytes_ - freed + bytes > mostBytes_) return false; // even then it would not fit: nothing goes
    for (std::size_t i = 0; i < going; ++i) {
        const KeptKey key = *byAge[i].second; // a copy: the picture's own key goes with it
        kept_.erase(key);
    }
    bytes_ -= freed;
    return true;
}

} // namespace stage::render
