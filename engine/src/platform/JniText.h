#pragma once
// Text crossing the JNI boundary: the game speaks UTF-8, Java strings are UTF-16. We convert ourselves
// rather than use JNI's "modified UTF-8", which differs for NUL and for characters beyond the BMP.
// Malformed UTF-8 bytes become U+FFFD instead of reaching the VM.

#include <string>
#include <string_view>

namespace stage {

std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace stage
