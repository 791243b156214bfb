#pragma once
// The size a PNG or JPEG declares in its header, read without decoding a pixel, so that a picture
// too large to hold (a few kilobytes can declare gigabytes) is refused before it is decoded.

#include "stage/io/Image.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace stage {

struct DeclaredSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
};

/// The width and height of the PNG's header chunk or of the JPEG's frame header; nothing when the
/// bytes hold no such header before the picture data.
std::optional<DeclaredSize> declaredSize(std::string_view bytes, ImageType type);

} // namespace stage
