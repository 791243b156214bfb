#include "UpperCase.h"

#include "ByteWord.h"

#include <cstring>

namespace {
constexpr unsigned char kCyrillicLowHalf = 0xD1;  // р..я: D1 80..D1 8F
constexpr unsigned char kCyrillicHighHalf = 0xD0; // а..п: D0 B0..D0 BF, А..Я: D0 90..D0 AF
constexpr unsigned char kLatinSupplementLead = 0xC3;
constexpr unsigned char kCaseOffset = 0x20;

unsigned char& byteAt(char* s, std::size_t i) {
    return reinterpret_cast<unsigned char*>(s)[i];
}

/// Upper-cases `text` eight bytes at a time up to the first eight that hold a 0xC3 lead (its trail has a
/// rule of its own); returns how many bytes it did. Every byte above 'Z' is lowered by 0x20.
std::size_t upperCaseLatinChunks(char* text, std::size_t length) {
    using namespace byte_word;
    std::size_t i = 0;
    for (; i + kBytes <= length; i += kBytes) {
        const Chunk word = load(text + i);
        if (bytesEqual(word, kLatinSupplementLead) != 0) break;
        // Bit 7 of each byte above 'Z': from 0x5B the low seven bits carry into it, from 0x80 it is set.
        const Chunk aboveZ = (((word & ~kHighBits) + repeated(0x80 - ('Z' + 1))) | word) & kHighBits;
        store(text + i, word - (aboveZ >> 2));
    }
    return i;
}

} // namespace

void toUpperCase(char* s, std::size_t length) {
    // Letters come in pairs; a lone last byte has no partner to change.
    for (std::size_t i = 0; i + 1 < length; i += 2) {
        unsigned char& lead = byteAt(s, i);
        unsigned char& trail = byteAt(s, i + 1);
        if (lead == kCyrillicLowHalf) {
            lead = kCyrillicHighHalf;
            trail = static_cast<unsigned char>(trail + kCaseOffset);
        } else if (lead == kCyrillicHighHalf && trail >= 0xB0) {
            trail = static_cast<unsigned char>(trail - kCaseOffset);
        }
    }
}

void toUpperCaseC(char* s, std::size_t length) {
    for (std::size_t i = upperCaseLatinChunks(s, length); i < length; ++i) {
        unsigned char& byte = byteAt(s, i);
        if (byte == kLatinSupplementLead) {
            if (i + 1 < length && byteAt(s, i + 1) >= 0xA0) byteAt(s, i + 1) -= kCaseOffset;
            ++i; // the trailing byte belongs to this letter
        } else if (byte > 'Z') {
            byte = static_cast<unsigned char>(byte - kCaseOffset);
        }
    }
}

int toUpperCase(char* s) {
    const std::size_t length = std::strlen(s);
    toUpperCase(s, length);
    return static_cast<int>(length);
}

int toUpperCaseC(char* s) {
    const std::size_t length = std::strlen(s);
    toUpperCaseC(s, length);
    return static_cast<int>(length);
}
