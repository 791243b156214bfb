#include "stage/io/FileUtils.h"

#include "FileDurability.h"
#include "stage/core/Log.h"
#include "stage/io/Settings.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace stage {

namespace {
constexpr const char* kTag = "FileUtils";
/// The first read of a file that tells no size.
constexpr std::size_t kFirstReadBytes = 4096;
/// A temporary's name is its file's name, this mark and six letters that make it unique: two writers of
/// one file (a picture asked for twice) never share one.
constexpr std::string_view kTemporaryMark = ".tmp";
constexpr std::string_view kUniqueLetters = "XXXXXX";

std::string withTrailingSlash(std::string folder) {
    if (folder.empty() || folder.back() != '/') folder += '/';
    return folder;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}
} // namespace

FileUtils& FileUtils::shared() {
    static FileUtils instance;
    return instance;
}

FileUtils::FileUtils() : resourceRoot_("Resources/") {
    setWritablePath(Settings::shared().dataDir);
}

void FileUtils::setResourceRoot(std::string folder) {
    resourceRoot_ = withTrailingSlash(std::move(folder));
}

void FileUtils::setWritablePath(std::string folder) {
    writablePath_ = withTrailingSlash(std::move(folder));
    std::error_code error;
    std::filesystem::create_directories(writablePath_, error);
    if (error)
        STAGE_LOG_WARN(kTag, "cannot create data folder %s: %s", writablePath_.c_str(),
                       error.message().c_str());
}

std::string FileUtils::fullPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') return std::string(path);
    return resourceRoot_ + std::string(path);
}

bool FileUtils::exists(std::string_view path) const {
    std::error_code error;
    return std::filesystem::is_regular_file(fullPath(path), error);
}

std::optional<std::string> FileUtils::readWholeFile(std::string_view path, std::size_t mostBytes) const {
    const int fd = ::open(fullPath(path).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    // The file's size is a first guess only (a file may grow while read, some report none): the
    // bytes are read until the end, in one read for a file that stays as it was.
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0 && info.st_size > 0;
    const std::size_t firstGuess = sized ? static_cast<std::size_t>(info.st_size) + 1 : kFirstReadBytes;
    std::string bytes(std::min(firstGuess, mostBytes), '\0');
    std::size_t filled = 0;
    while (filled < mostBytes) {
        if (filled == bytes.size()) bytes.resize(std::min(2 * bytes.size(), mostBytes));
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got > 0) {
            filled += static_cast<std::size_t>(got);
        } else if (got == 0) {
            break;
        } else if (errno != EINTR) {
            ::close(fd);
            return std::nullopt;
        }
    }
    ::close(fd);
    bytes.resize(filled);
    return bytes;
}

void FileUtils::removeLeftoverTemporaries(const std::string& path) {
    const std::filesystem::path file(path);
    const std::string prefix = file.filename().string() + std::string(kTemporaryMark);
    const std::size_t nameLength = prefix.size() + kUniqueLetters.size();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == nameLength && name.starts_with(prefix))
            std::filesystem::remove(entry.path(), error);
    }
}

bool FileUtils::writeFileAtomically(const std::string& path, std::string_view bytes) {
    std::string temporary = path + std::string(kTemporaryMark) + std::string(kUniqueLetters);
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        STAGE_LOG_WARN(kTag, "cannot create a temporary file beside %s: %s", path.c_str(),
                       std::strerror(errno));
        return false;
    }
    const bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        STAGE_LOG_WARN(kTag, "cannot write %s: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
        return false;
    }
    keepRenameDurable(path);
    return true;
}

} // namespace stage
