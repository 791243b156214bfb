#include "render/PixmanImages.h"

#include <functional>

namespace stage::render {

namespace {

// A screen draws a few dozen pictures and colours; a label that changes brings a new picture.
constexpr std::size_t kMostImages = 512;

template <class Images> void letGo(Images& images) {
    for (auto& [key, image] : images)
        pixman_image_unref(image);
    images.clear();
}

} // namespace

std::size_t PixmanImages::PictureKeyHash::operator()(const PictureKey& key) const {
    const std::size_t address = std::hash<const void*>{}(key.pixels);
    const std::size_t shape = static_cast<std::size_t>(key.width) * 0x9e3779b1u ^
                              static_cast<std::size_t>(key.height) * 0x85ebca77u ^
                              static_cast<std::size_t>(key.pitch);
    return address ^ (shape + (address << 6) + (address >> 2));
}

PixmanImages::~PixmanImages() {
    letGoOfAll();
}

pixman_image_t* PixmanImages::picture(const std::uint32_t* pixels, int width, int height, int pitch,
                                      const pixman_transform_t* transform, pixman_filter_t filter,
                                      pixman_repeat_t repeat) {
    const PictureKey key{pixels, width, height, pitch};
    auto found = pictures_.find(key);
    if (found == pictures_.end()) {
        // pixman only reads these pixels; it takes them as writable, as an image may be a target too.
        pixman_image_t* image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height,
                                                         const_cast<std::uint32_t*>(pixels), pitch);
        if (!image) return nullptr;
        found = pictures_.emplace(key, image).first;
    }
    // Settings the image has already cost nothing.
    pixman_image_set_transform(found->second, transform);
    pixman_image_set_filter(found->second, filter, nullptr, 0);
    pixman_image_set_repeat(found->second, repeat);
    return found->second;
}

pixman_image_t* PixmanImages::solid(const pixman_color_t& colour, bool perChannel) {
    const std::uint64_t key = std::uint64_t{colour.red} << 48 | std::uint64_t{colour.green} << 32 |
                              std::uint64_t{colour.blue} << 16 | colour.alpha;
    auto& solids = solids_[perChannel ? 1 : 0];
    if (const auto found = solids.find(key); found != solids.end()) return found->second;
    pixman_image_t* image = pixman_image_create_solid_fill(&colour);
    if (!image) return nullptr;
    if (perChannel) pixman_image_set_component_alpha(image, 1);
    solids.emplace(key, image);
    return image;
}

void PixmanImages::makeRoom() {
    if (size() >= kMostImages) letGoOfAll();
}

void PixmanImages::letGoOfAll() {
    letGo(pictures_);
    for (auto& solids : solids_)
        letGo(solids);
}

} // namespace stage::render
