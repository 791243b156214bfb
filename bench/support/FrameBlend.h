#pragma once
// The floor of a frame: one premultiplied ARGB picture blended over another the size of the frame, by
// plain code the compiler vectorises (built with -O3). Nothing that draws a whole frame can cost less.

#include <cstdint>
#include <vector>

namespace bench_support {

/// `source` over `target`, pixel by pixel; both hold the same number of pixels.
void blendOver(const std::vector<std::uint32_t>& source, std::vector<std::uint32_t>& target);

} // namespace bench_support
