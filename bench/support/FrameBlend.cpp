#include "FrameBlend.h"

namespace bench_support {

void blendOver(const std::vector<std::uint32_t>& source, std::vector<std::uint32_t>& target) {
    const std::uint32_t* from = source.data();
    std::uint32_t* to = target.data();
    const std::size_t count = target.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t s = from[i], d = to[i];
        const std::uint32_t keep = 255 - (s >> 24);
        // Two channels at a time: red and blue, then alpha and green, each times keep / 255, rounded.
        std::uint32_t redBlue = (d & 0x00ff00ffu) * keep + 0x00800080u;
        std::uint32_t alphaGreen = (d >> 8 & 0x00ff00ffu) * keep + 0x00800080u;
        redBlue = (redBlue + (redBlue >> 8 & 0x00ff00ffu)) >> 8 & 0x00ff00ffu;
        alphaGreen = (alphaGreen + (alphaGreen >> 8 & 0x00ff00ffu)) & 0xff00ff00u;
        to[i] = s + (redBlue | alphaGreen);
    }
}

} // namespace bench_support
