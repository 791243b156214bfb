#include "stage/io/Image.h"

#include "PictureHeader.h"

#include "stage/core/Log.h"
#include "stage/io/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <cassert>
#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace stage {

namespace {
constexpr const char* kTag = "Image";

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

/// Pictures are decoded and written on worker threads side by side. SDL_image sets up its codecs on
/// first use without a lock, so that is done once, under a lock of its own; and SDL keeps an error text
/// for each thread that met an error, letting it go by itself only at the end of threads it started,
/// so each thread lets go of it when it ends.
void readyTheCodecs() {
    static std::once_flag ready;
    std::call_once(ready, [] { IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG); });
    struct ThreadEnd {
        ~ThreadEnd() { SDL_TLSCleanup(); }
    };
    thread_local ThreadEnd threadEnd;
    (void)threadEnd;
}

const char* typeName(ImageType type) {
    switch (type) {
    case ImageType::Png:
        return "PNG";
    case ImageType::Jpeg:
        return "JPEG";
    case ImageType::Unknown:
        break;
    }
    return "unknown";
}

ImageType typeFromExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    if (dot == std::string::npos) return ImageType::Unknown;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "png") return ImageType::Png;
    if (extension == "jpg" || extension == "jpeg") return ImageType::Jpeg;
    return ImageType::Unknown;
}

// An SDL stream that appends whatever is written to a string, so encoders write to memory.
SDL_RWops* stringWriter(std::string* bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        // Only "where am I" is answered: encoders write straight through.
        if (offset != 0 || whence != RW_SEEK_CUR) return SDL_SetError("cannot seek in a memory writer");
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}
} // namespace

ImageType detectImageType(std::string_view bytes) {
    constexpr std::string_view png("\x89PNG\r\n\x1a\n", 8);
    constexpr std::string_view jpeg("\xFF\xD8\xFF", 3);
    if (bytes.starts_with(png)) return ImageType::Png;
    if (bytes.starts_with(jpeg)) return ImageType::Jpeg;
    return ImageType::Unknown;
}

Image::Image(int width, int height)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height * 4, 0) {
    assert(width >= 0 && height >= 0);
}

std::optional<Image> Image::decode(std::string_view bytes, ImageType expected, std::string_view source) {
    const int sourceLength = static_cast<int>(source.size());
    const ImageType actual = detectImageType(bytes);
    if (actual == ImageType::Unknown || (expected != ImageType::Unknown && actual != expected)) {
        STAGE_LOG_WARN(kTag, "%.*s is not %s data", sourceLength, source.data(),
                       expected == ImageType::Unknown ? "PNG or JPEG" : typeName(expected));
        return std::nullopt;
    }
    const std::optional<DeclaredSize> size = declaredSize(bytes, actual);
    if (!size) {
        STAGE_LOG_WARN(kTag, "%.*s declares no picture size", sourceLength, source.data());
        return std::nullopt;
    }
    if (std::uint64_t{size->width} * size->height > kMostPixels) {
        STAGE_LOG_WARN(kTag, "%.*s declares %u x %u pixels, more than a picture may have", sourceLength,
                       source.data(), size->width, size->height);
        return std::nullopt;
    }
    readyTheCodecs();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Surface loaded(stream ? IMG_LoadTyped_RW(stream, 1, actual == ImageType::Png ? "PNG" : "JPG") : nullptr);
    Surface rgba(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!rgba) {
        STAGE_LOG_WARN(kTag, "cannot decode %.*s: %s", sourceLength, source.data(), SDL_GetError());
        return std::nullopt;
    }
    Image image(rgba->w, rgba->h);
    const auto rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(image.pixels_.data() + y * rowBytes,
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rowBytes);
    return image;
}

std::optional<Image> Image::fromFile(std::string_view path) {
    const auto bytes = FileUtils::shared().readWholeFile(path);
    if (!bytes) {
        STAGE_LOG_WARN(kTag, "cannot read %.*s", static_cast<int>(path.size()), path.data());
        return std::nullopt;
    }
    return decode(*bytes, ImageType::Unknown, path);
}

std::optional<std::string> Image::encode(ImageType format, const ImageSaveOptions& options) const {
    if (empty() || format == ImageType::Unknown) return std::nullopt;
    readyTheCodecs();
    Surface rgba(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels_.data()), width_,
                                                    height_, 32, width_ * 4, SDL_PIXELFORMAT_RGBA32));
    const bool dropAlpha = options.rgbOnly || format == ImageType::Jpeg;
    Surface rgb(rgba && dropAlpha ? SDL_ConvertSurfaceFormat(rgba.get(), SDL_PIXELFORMAT_RGB24, 0) : nullptr);
    SDL_Surface* source = dropAlpha ? rgb.get() : rgba.get();
    std::string bytes;
    SDL_RWops* stream = source ? stringWriter(&bytes) : nullptr;
    if (!stream) return std::nullopt;
    const int failed = format == ImageType::Png
                           ? IMG_SavePNG_RW(source, stream, 1)
                           : IMG_SaveJPG_RW(source, stream, 1, std::clamp(options.jpegQuality, 1, 100));
    if (failed != 0 || bytes.empty()) return std::nullopt;
    return bytes;
}

bool Image::saveToFile(const std::string& path, const ImageSaveOptions& options) const {
    const ImageType format = options.format != ImageType::Unknown ? options.format : typeFromExtension(path);
    if (format == ImageType::Unknown) {
        STAGE_LOG_WARN(kTag, "cannot tell the image format of %s from its name", path.c_str());
        return false;
    }
    const auto bytes = encode(format, options);
    if (!bytes) {
        STAGE_LOG_WARN(kTag, "cannot encode %s as %s: %s", path.c_str(), typeName(format), SDL_GetError());
        return false;
    }
    return FileUtils::writeFileAtomically(path, *bytes);
}

std::size_t Image::offset(int x, int y) const {
    assert(x >= 0 && x < width_ && y >= 0 && y < height_ && "pixel outside the image");
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
}

Image::Pixel Image::pixel(int x, int y) const {
    const std::uint8_t* p = pixels_.data() + offset(x, y);
    return {p[0], p[1], p[2], p[3]};
}

void Image::setPixel(int x, int y, Pixel pixel) {
    std::uint8_t* p = pixels_.data() + offset(x, y);
    p[0] = pixel.r;
    p[1] = pixel.g;
    p[2] = pixel.b;
    p[3] = pixel.a;
}

} // namespace stage
