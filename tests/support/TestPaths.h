#pragma once
// Where tests find the project's files, and a scratch data folder per test.

#include <filesystem>
#include <string>

namespace testing_support {

inline std::string sourcePath(const std::string& relative) {
    return std::string(LEXIVIEW_SOURCE_DIR) + "/" + relative;
}
inline std::string resourcesPath() {
    return sourcePath("Resources/");
}

/// A fresh, empty folder under the system's temporary folder, removed when the object goes.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    /// The folder path, ending in '/'.
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

} // namespace testing_support
