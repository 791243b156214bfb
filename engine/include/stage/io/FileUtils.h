#pragma once
// File access: the read-only resource root (the files shipped with the game) and the writable folder
// (the player's data). Relative paths name resources; absolute paths are used as they are.
//
// Threading: main thread, except `writeFileAtomically`, which any thread may call for its own paths.

#include <optional>
#include <string>
#include <string_view>

namespace stage {

class FileUtils {
  public:
    static FileUtils& shared();

    /// Folder of the shipped files. Default: "Resources/" below the working directory.
    void setResourceRoot(std::string folder);
    const std::string& resourceRoot() const { return resourceRoot_; }

    /// The player's data folder; always ends in '/'. Created when missing.
    /// Default: the data folder setting (`Settings::dataDir`).
    void setWritablePath(std::string folder);
    const std::string& writablePath() const { return writablePath_; }

    /// A resource-relative path joined to the resource root; an absolute path unchanged.
    std::string fullPath(std::string_view path) const;

    bool exists(std::string_view path) const;
    /// The whole file as bytes, or nothing when it cannot be read. A file longer than `mostBytes` gives
    /// its first `mostBytes` bytes only, and one without an end (a device, a pipe) is read up to them.
    std::optional<std::string> readWholeFile(std::string_view path,
                                             std::size_t mostBytes = std::string::npos) const;

    /// Writes `bytes` to a temporary file beside `path`, flushes it to disk and renames it over
    /// `path`, so a crash leaves either the old file or the new one, never a torn one.
    /// Returns false (and leaves any old file alone) when any step fails.
    static bool writeFileAtomically(const std::string& path, std::string_view bytes);
    /// Removes the temporaries that writes of `path` cut short by a crash or a kill left beside it.
    /// Only while nothing writes `path`.
    static void removeLeftoverTemporaries(const std::string& path);

  private:
    FileUtils();
    std::string resourceRoot_;
    std::string writablePath_;
};

} // namespace stage
