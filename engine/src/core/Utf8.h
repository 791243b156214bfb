#pragma once
// Reading UTF-8 one code point at a time, for the JNI text conversion and the text raster.

#include <cstddef>
#include <string_view>

namespace stage {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point at `at` and moves `at` past it; malformed or overlong input yields
/// `kReplacementCharacter`. `at` must be inside `text`.
char32_t decodeUtf8(std::string_view text, std::size_t& at);

} // namespace stage
