#include "PictureHeader.h"

namespace stage {

namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Signature (8 bytes), then the first chunk: length (4), "IHDR", width (4), height (4).
std::optional<DeclaredSize> pngSize(std::string_view bytes) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return DeclaredSize{bigEndian(bytes, 16, 4), bigEndian(bytes, 20, 4)};
}

bool isFrameHeader(unsigned char marker) {
    // SOF0..SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool standsAlone(unsigned char marker) {
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8); // TEM, RSTn, SOI: no length follows
}

// Walks the segments after the start marker up to the frame header: marker, length (2, counting
// itself), then for a frame header precision (1), height (2), width (2).
std::optional<DeclaredSize> jpegSize(std::string_view bytes) {
    constexpr unsigned char kStartOfScan = 0xDA;
    constexpr unsigned char kEndOfImage = 0xD9;
    std::size_t at = 2;
    while (at + 1 < bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        at += 2;
        if (marker == 0xFF) {
            --at; // a fill byte: the next 0xFF starts the marker
            continue;
        }
        if (standsAlone(marker)) continue;
        if (marker == kStartOfScan || marker == kEndOfImage || at + 2 > bytes.size()) return std::nullopt;
        if (isFrameHeader(marker)) {
            if (at + 7 > bytes.size()) return std::nullopt;
            return DeclaredSize{bigEndian(bytes, at + 5, 2), bigEndian(bytes, at + 3, 2)};
        }
        at += bigEndian(bytes, at, 2);
    }
    return std::nullopt;
}

} // namespace

std::optional<DeclaredSize> declaredSize(std::string_view bytes, ImageType type) {
    switch (type) {
    case ImageType::Png:
        return pngSize(bytes);
    case ImageType::Jpeg:
        return jpegSize(bytes);
    case ImageType::Unknown:
        break;
    }
    return std::nullopt;
}

} // namespace stage
