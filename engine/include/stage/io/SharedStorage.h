#pragma once
// The phone's shared card. The game saves the picture it shares to "///mnt/sdcard/screenshot.jpg";
// where that folder is missing or not writable (a desktop), the file goes to "sdcard/" in the writable
// folder instead. The desktop host applies the same rule to say where the screenshot is.
//
// Threading: main thread (it reads the writable folder).

#include <string>
#include <string_view>

namespace stage {

/// The path to write `path` at: unchanged unless it lies on the shared card; then the card's path
/// when the card is writable, else the same name under the writable folder's "sdcard/" (created).
std::string sharedStoragePath(std::string_view path);

/// The card's folder (normally "/mnt/sdcard"); tests point it elsewhere.
void setSharedCardFolder(std::string folder);

} // namespace stage
