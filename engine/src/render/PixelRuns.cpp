#include "render/PixelRuns.h"

#include <utility>

namespace stage::render {

namespace {

// A clear or opaque stretch shorter than this is blended with its neighbours: a run of its own would
// cost more than the blend it saves (blending a clear or opaque pixel gives the same pixel anyway).
constexpr int kShortestRun = 8;

enum class Cover : std::uint8_t { Clear, Opaque, Partly };

Cover coverOf(std::uint32_t pixel) {
    if (pixel == 0) return Cover::Clear;
    return pixel >> 24 == 0xffu ? Cover::Opaque : Cover::Partly;
}

/// The row's stretches of one cover each, the short clear and opaque ones counted as partly covered.
std::vector<std::pair<Cover, int>> stretchesOf(const std::uint32_t* row, int width) {
    std::vector<std::pair<Cover, int>> stretches; // each cover with the column it ends at
    for (int x = 0; x < width;) {
        const Cover cover = coverOf(row[x]);
        int end = x + 1;
        while (end < width && coverOf(row[end]) == cover)
            ++end;
        const Cover kept = cover == Cover::Partly || end - x >= kShortestRun ? cover : Cover::Partly;
        if (!stretches.empty() && stretches.back().first == kept) {
            stretches.back().second = end;
        } else {
            stretches.emplace_back(kept, end);
        }
        x = end;
    }
    return stretches;
}

/// Channel pairs (red and blue, or alpha and green, each in the low byte of a half) times `factor` / 255,
/// rounded, plus `added` with each channel held at 255.
std::uint32_t scaledPlus(std::uint32_t pairs, std::uint32_t factor, std::uint32_t added) {
    std::uint32_t product = pairs * factor + 0x00800080u;
    product = ((product + ((product >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t sum = product + added;
    sum |= 0x01000100u - ((sum >> 8) & 0x00ff00ffu); // a channel past 255 fills its byte
    return sum & 0x00ff00ffu;
}

} // namespace

PixelRuns::PixelRuns(const std::uint32_t* pixels, int width, int height) {
    rowStarts_.reserve(static_cast<std::size_t>(height) + 1);
    rowStarts_.push_back(0);
    for (int y = 0; y < height; ++y) {
        int begin = 0;
        for (const auto& [cover, end] : stretchesOf(pixels + static_cast<std::ptrdiff_t>(y) * width, width)) {
            if (cover != Cover::Clear) runs_.push_back({begin, end, cover == Cover::Opaque});
            begin = end;
        }
        rowStarts_.push_back(static_cast<std::uint32_t>(runs_.size()));
    }
}

std::span<const PixelRun> PixelRuns::row(int y) const {
    const auto y0 = static_cast<std::size_t>(y);
    return std::span<const PixelRun>(runs_).subspan(rowStarts_[y0], rowStarts_[y0 + 1] - rowStarts_[y0]);
}

void blendOver(std::uint32_t* frame, const std::uint32_t* picture, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint32_t over = picture[i], under = frame[i];
        const std::uint32_t through = 255u - (over >> 24);
        frame[i] = scaledPlus(under & 0x00ff00ffu, through, over & 0x00ff00ffu) |
                   scaledPlus((under >> 8) & 0x00ff00ffu, through, (over >> 8) & 0x00ff00ffu) << 8;
    }
}

} // namespace stage::render
