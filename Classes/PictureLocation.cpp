#include "PictureLocation.h"

#include "stage/io/FileUtils.h"

#include <cstdio>

int lastShippedPictureLevel(std::string_view language) {
    return language == "ru" ? 36 : 6;
}

std::string pictureFileName(std::string_view language, std::string_view pictureName) {
    std::string fileName(pictureName);
    return language == "it" ? fileName + ".jpg" : fileName;
}

namespace {

bool isControlByte(char byte) {
    // Where char is signed, bytes from 0x80 up would be negative and count as below 0x20, so UTF-8
    // names would be refused.
    const auto value = static_cast<unsigned char>(byte);
    return value < 0x20 || value == 0x7F;
}

} // namespace

bool isSafePictureName(std::string_view pictureName) {
    if (pictureName.empty() || pictureName.front() == '.' || pictureName.find("..") != std::string_view::npos)
        return false;
    for (char byte : pictureName)
        if (byte == '/' || byte == '\\' || isControlByte(byte)) return false;
    return true;
}

bool downloadedPictureExists(std::string_view language, std::string_view pictureName) {
    if (!isSafePictureName(pictureName)) return false;
    const std::string path =
        stage::FileUtils::shared().writablePath() + pictureFileName(language, pictureName);
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::fclose(file);
    return true;
}
