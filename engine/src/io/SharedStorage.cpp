#include "stage/io/SharedStorage.h"

#include "stage/io/FileUtils.h"

#include <filesystem>
#include <unistd.h>

namespace stage {

namespace {

constexpr std::string_view kCardPrefix = "/mnt/sdcard/";

std::string& cardFolder() {
    static std::string folder = "/mnt/sdcard";
    return folder;
}

bool isWritableFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK) == 0;
}

} // namespace

void setSharedCardFolder(std::string folder) {
    cardFolder() = std::move(folder);
}

std::string sharedStoragePath(std::string_view path) {
    std::string_view plain = path;
    while (plain.size() > 1 && plain[0] == '/' && plain[1] == '/')
        plain.remove_prefix(1);
    if (!plain.starts_with(kCardPrefix)) return std::string(path);
    const std::string name(plain.substr(kCardPrefix.size()));
    if (isWritableFolder(cardFolder())) return cardFolder() + "/" + name;
    const std::string fallback = FileUtils::shared().writablePath() + "sdcard/";
    std::error_code error;
    std::filesystem::create_directories(fallback, error);
    return fallback + name;
}

} // namespace stage
