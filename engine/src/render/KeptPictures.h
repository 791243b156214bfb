#pragma once
// Resampled pictures kept from frame to frame. A picture that is scaled or turned the same way in two
// frames (the same texture, tint and placement, seen again within a few seconds) is resampled once
// more, into a picture of its own box, and from then on only copied or blended from there: a background
// scaled to the screen, tilted pictures at rest, a pulsing button's sizes as they come round again.
// A placement seen once, such as a picture in flight, is resampled straight onto the frame.
//
// The store holds at most a few frames' worth of pixels. When it is full, the pictures used longest ago
// make room (those of a screen left behind go first); a picture drawn in this frame never does.
// Sightings are remembered in two generations of a few seconds each, so that remembering costs no
// sweep: when the younger is full or old, the older is forgotten.
// Keeping changes no pixel: a kept picture blended onto the frame gives what resampling it there gives.
//
// Threading: `notice` on the main thread before a frame paints; `find` from the painting threads.

#include "render/Canvas.h"
#include "render/PixelRuns.h"
#include "render/TextureCopyKeeper.h"

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace stage::render {

class SourcePictures;
struct Draw;

/// What a resampled picture's pixels depend on: its texture, its tint and where it lands (the box it
/// touches, and the corners for a turned picture; an upright one depends on its box alone).
struct KeptKey {
    std::uint64_t textureId = 0;
    Rgba tint;
    std::array<int, 4> box{};
    PixelQuad corners{};
    friend bool operator==(const KeptKey&, const KeptKey&) = default;
};

struct KeptKeyHash {
    std::size_t operator()(const KeptKey& key) const;
};

struct KeptPicture {
    std::vector<std::uint32_t> pixels; // premultiplied ARGB, `width` per row
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    PixelRuns runs; // where it is copied, blended or left out
    long lastUsed = 0;
};

class KeptPictures : public TextureCopyKeeper {
  public:
    /// Keeps at most `mostBytes` of pixels.
    explicit KeptPictures(std::size_t mostBytes) : mostBytes_(mostBytes) {}

    /// A frame of `width` × `height` is about to paint `draw` (frame number `frame`): counts the
    /// sighting, and resamples the picture into the store when it was seen in an earlier frame.
    void notice(const Draw& draw, const SourcePictures& sources, long frame, int width, int height);
    const KeptPicture* find(const KeptKey& key) const;
    void forget(std::uint64_t textureId) override;

    std::size_t size() const { return kept_.size(); }
    std::size_t bytes() const { return bytes_; }

  private:
    using Sightings = std::unordered_map<KeptKey, long, KeptKeyHash>; // key: the frame it was seen in

    /// Whether `key` was seen in a frame before `frame`, within the two generations; counts this one.
    bool seenBefore(const KeptKey& key, long frame);
    /// Whether `bytes` more fit, once the pictures used longest ago (but not in `frame`) have gone.
    bool makeRoom(std::size_t bytes, long frame);

    std::size_t mostBytes_;
    std::size_t bytes_ = 0;
    std::unordered_map<KeptKey, std::unique_ptr<KeptPicture>, KeptKeyHash> kept_;
    Sightings younger_;
    Sightings older_;
    long youngerSince_ = 0; // the frame the younger generation began in
};

} // namespace stage::render
