#pragma once
// A picture in memory: 8-bit RGBA pixels, rows top to bottom. Decoded from PNG or JPEG bytes (a
// downloaded picture, a shipped file), saved as PNG or JPEG (a downloaded picture kept on disk, a
// screenshot to share).
//
// A value type that owns its pixels. Threading: any thread, one object per thread.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stage {

enum class ImageType { Unknown, Png, Jpeg };

/// The type the bytes really are, by their leading signature, whatever their file is called.
ImageType detectImageType(std::string_view bytes);

struct ImageSaveOptions {
    /// The file format; Unknown (the default) takes it from the path's extension: ".png", ".jpg"
    /// or ".jpeg", in any case.
    ImageType format = ImageType::Unknown;
    /// Drop the alpha channel (PNG). JPEG has none anyway. Default false.
    bool rgbOnly = false;
    /// JPEG quality, 1 to 100. Default 90.
    int jpegQuality = 90;
};

class Image {
  public:
    struct Pixel {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        friend bool operator==(const Pixel&, const Pixel&) = default;
    };

    /// An empty image (0 x 0).
    Image() = default;
    /// width x height pixels, all transparent black.
    Image(int width, int height);

    /// The most pixels a picture may have, 4096 x 4096: enough for any screen, and a bound on the memory
    /// that a few kilobytes of compressed picture can ask for.
    static constexpr std::uint64_t kMostPixels = 4096 * 4096;

    /// Decodes PNG or JPEG bytes. When `expected` is not Unknown, bytes of another type are refused, and
    /// so are bytes whose header declares more than `kMostPixels`, before anything is decoded.
    /// Damaged or refused bytes give nothing and one log line naming `source`.
    static std::optional<Image> decode(std::string_view bytes, ImageType expected = ImageType::Unknown,
                                       std::string_view source = "image data");
    /// Reads and decodes a resource-relative or absolute path through `FileUtils`.
    static std::optional<Image> fromFile(std::string_view path);

    /// Encodes into `format` (Png or Jpeg); nothing when encoding fails.
    std::optional<std::string> encode(ImageType format, const ImageSaveOptions& options = {}) const;
    /// Encodes and writes the file whole (a temporary file renamed over it), so a failure never leaves a
    /// torn picture that would pass for a good one. False, with one log line, when anything fails.
    bool saveToFile(const std::string& path, const ImageSaveOptions& options = {}) const;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Pixel pixel(int x, int y) const;
    void setPixel(int x, int y, Pixel pixel);
    /// The pixels: height rows of width x 4 bytes (R, G, B, A).
    const std::uint8_t* data() const { return pixels_.data(); }
    std::uint8_t* data() { return pixels_.data(); }

  private:
    std::size_t offset(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

} // namespace stage
