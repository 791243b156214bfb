#include "FileDurability.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace stage {

void keepRenameDurable(const std::string& path) {
    // The rename is durable only once the folder entry is on disk too.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    if (const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace stage
