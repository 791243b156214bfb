#include "UpperCase.h"

#include <cstring>

namespace {
constexpr unsigned char kCyrillicLowHalf = 0xD1;  // р..я: D1 80..D1 8F
constexpr unsigned char kCyrillicHighHalf = 0xD0; // а..п: D0 B0..D0 BF, А..Я: D0 90..D0 AF
constexpr unsigned char kLatinSupplementLead = 0xC3;
constexpr unsigned char kCaseOffset = 0x20;

unsigned char& byteAt(char* s, std::size_t i) {
    return reinterpret_cast<unsigned char*>(s)[i];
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
    for (std::size_t i = 0; i < length; ++i) {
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
