#include "PictureDownload.h"

#include <stage/core/Log.h>

#include <array>

namespace {

constexpr const char* kTag = "LoadLayer";

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

} // namespace

std::string pictureFolderPath(std::string_view language) {
    if (language == "ru") return "/images/";
    return "/images_" + std::string(language) + "/";
}

std::string pictureAddress(std::string_view contentUrl, std::string_view language,
                           std::string_view fileName) {
    return std::string(contentUrl) + pictureFolderPath(language) + stage::encodeUrlPathSegment(fileName);
}

stage::ImageType pictureTypeForName(std::string_view fileName) {
    static constexpr std::array<std::string_view, 4> kJpeg = {".jpg", ".jpeg", ".JPG", ".JPEG"};
    static constexpr std::array<std::string_view, 2> kPng = {".png", ".PNG"};
    // The extension may stand anywhere in the name and JPEG is tried first, so "a.png.jpg" and
    // "a.jpg.png" both give JPEG. Mixed case such as ".Jpg" matches nothing.
    for (std::string_view extension : kJpeg)
        if (contains(fileName, extension)) return stage::ImageType::Jpeg;
    for (std::string_view extension : kPng)
        if (contains(fileName, extension)) return stage::ImageType::Png;
    return stage::ImageType::Unknown;
}

stage::HttpBodyStep pictureKeeperFor(const std::string& path) {
    const stage::ImageType type = pictureTypeForName(path);
    if (type == stage::ImageType::Unknown) return {};
    const stage::ImageSaveOptions options{.format = type, .rgbOnly = type == stage::ImageType::Png};
    return [type, path, options](const std::string& body) {
        const std::optional<stage::Image> picture = stage::Image::decode(body, type, path);
        return picture && picture->saveToFile(path, options);
    };
}

bool downloadedPictureKept(const stage::HttpResponse& response, const std::string& path) {
    if (!response.succeeded) {
        STAGE_LOG_ERROR(kTag, "picture %s not downloaded: %s", path.c_str(), response.errorText.c_str());
        return false;
    }
    if (response.statusCode != 200) {
        STAGE_LOG_ERROR(kTag, "picture %s not downloaded: the server answered %ld", path.c_str(),
                        response.statusCode);
        return false;
    }
    if (pictureTypeForName(path) == stage::ImageType::Unknown) {
        STAGE_LOG_ERROR(kTag, "picture %s not kept: its name asks for no known picture type", path.c_str());
        return false;
    }
    return response.bodyStepDone; // when not, the decoder has said why
}
