#pragma once
// A picture on screen. Its content size is the picture's pixels divided by the content scale factor in
// force when the texture is set, so "name.png" at 1x and "name@2x.png" at 2x cover the same points.
// The picture is stretched over the content size; colour and opacity tint it.
//
// Ownership: the sprite holds its texture; many sprites may share one through the texture cache.

#include "stage/render/Texture.h"
#include "stage/scene/Node.h"

#include <string>

namespace stage {

class Image;

class Sprite : public Node {
  public:
    /// A sprite of the image file at `path` (resource-relative or absolute), through the texture cache.
    /// Null, with one log line, when the file cannot be read.
    static Sprite* create(const std::string& path);
    /// A sprite of a texture already in memory; null when `texture` is null.
    static Sprite* createWithTexture(Texture* texture);
    /// A sprite of a decoded picture (a downloaded one), not shared through the cache; null, with one
    /// log line, when the image is empty.
    static Sprite* createWithImage(const Image& image);
    /// An empty sprite, which draws nothing until it gets a texture.
    static Sprite* create();

    Texture* texture() const { return texture_.get(); }
    /// Shows another picture; the content size follows it. A null texture empties the sprite.
    void setTexture(Texture* texture);

    void draw(DrawContext& context) override;

  protected:
    Sprite() = default;

  private:
    RefPtr<Texture> texture_;
};

} // namespace stage
