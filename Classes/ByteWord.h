#pragma once
// Eight bytes of text looked at as one number, a chunk. Reading the words file is mostly passing over plain
// letters; these tests let the reader and the upper-casing skip eight of them at a time.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace byte_word {

static_assert(std::endian::native == std::endian::little);

using Chunk = std::uint64_t;
constexpr std::size_t kBytes = sizeof(Chunk);
constexpr Chunk kOnes = 0x0101010101010101ull;
constexpr Chunk kHighBits = 0x8080808080808080ull;

/// `value` in each of the eight bytes.
constexpr Chunk repeated(unsigned char value) {
    return kOnes * value;
}

inline Chunk load(const char* bytes) {
    Chunk word;
    std::memcpy(&word, bytes, kBytes);
    return word;
}

inline void store(char* bytes, Chunk word) {
    std::memcpy(bytes, &word, kBytes);
}

/// The high bit of each byte below `limit` (at most 0x80); the lowest one marked is exact, the ones above
/// it may not be.
constexpr Chunk bytesBelow(Chunk word, unsigned char limit) {
    return (word - repeated(limit)) & ~word & kHighBits;
}

/// The high bit of each byte equal to `value`, with the same exactness as `bytesBelow`.
constexpr Chunk bytesEqual(Chunk word, unsigned char value) {
    return bytesBelow(word ^ repeated(value), 1);
}

/// The position of the lowest byte marked in a non-zero mark.
constexpr std::size_t lowestMarked(Chunk marks) {
    return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
}

} // namespace byte_word
