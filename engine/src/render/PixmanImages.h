#pragma once
// The pixman images one painting thread wraps pictures and colours in, kept from draw to draw and from
// frame to frame. Making an image takes the allocator's lock, and band threads that made one for every
// draw spent much of a small frame queueing for it in the browser, where the threads share that lock.
//
// An image of a picture is known by what it holds, its pixels' address, size and row pitch, so an
// image kept after its picture has gone is read again only for a picture of those very pixels: then it
// is that picture's image. Each draw sets how it samples the picture. An image given out stays good
// until the next `makeRoom`.
//
// Threading: one thread at a time.

#include <cstddef>
#include <cstdint>
#include <pixman.h>
#include <unordered_map>

namespace stage::render {

class PixmanImages {
  public:
    PixmanImages() = default;
    ~PixmanImages();
    PixmanImages(const PixmanImages&) = delete;
    PixmanImages& operator=(const PixmanImages&) = delete;

    /// `width` × `height` premultiplied ARGB pixels, rows `pitch` bytes apart, read through `transform`
    /// (frame pixels to the picture's; null for none) with `filter`, and `repeat` past the edges.
    pixman_image_t* picture(const std::uint32_t* pixels, int width, int height, int pitch,
                            const pixman_transform_t* transform, pixman_filter_t filter,
                            pixman_repeat_t repeat);
    /// One premultiplied colour everywhere; as a mask, each channel masks its own when `perChannel`.
    pixman_image_t* solid(const pixman_color_t& colour, bool perChannel);

    /// Lets every image go once this thread has kept more than a few screens' worth; between draws.
    void makeRoom();

    std::size_t size() const { return pictures_.size() + solids_[0].size() + solids_[1].size(); }

  private:
    struct PictureKey {
        const std::uint32_t* pixels;
        int width, height, pitch;
        friend bool operator==(const PictureKey&, const PictureKey&) = default;
    };
    struct PictureKeyHash {
        std::size_t operator()(const PictureKey& key) const;
    };
    void letGoOfAll();

    std::unordered_map<PictureKey, pixman_image_t*, PictureKeyHash> pictures_;
    std::unordered_map<std::uint64_t, pixman_image_t*> solids_[2]; // by colour; [1]: per channel
};

} // namespace stage::render
