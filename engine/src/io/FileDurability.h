#pragma once
// The last step of an atomic write: the file just renamed into place at `path` survives a crash or a
// killed process from here on. The desktop syncs its folder; the browser copies the file into the
// page's lasting storage.
//
// Threading: any thread, for the caller's own path.

#include <string>

namespace stage {

void keepRenameDurable(const std::string& path);

} // namespace stage
