#include "stage/nodes/Sprite.h"

#include "stage/render/DrawContext.h"
#include "stage/render/TextureCache.h"
#include "stage/scene/FrameContext.h"

namespace stage {

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& path) {
    const float factor = FrameContext::shared().contentScaleFactor();
    RefPtr<Texture> texture = TextureCache::shared().textureForFile(path, factor);
    return texture ? createWithTexture(texture.get()) : nullptr;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    if (!texture) return nullptr;
    Sprite* sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithImage(const Image& image) {
    RefPtr<Texture> texture = Texture::fromImage(image, "decoded picture");
    return createWithTexture(texture.get());
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    const float factor = FrameContext::shared().contentScaleFactor();
    setContentSize(texture ? Size(static_cast<float>(texture->pixelWidth()) / factor,
                                  static_cast<float>(texture->pixelHeight()) / factor)
                           : Size());
    FrameContext::markChanged();
}

void Sprite::draw(DrawContext& context) {
    if (!texture_) return;
    context.drawTexture(context.nodeToPixels(*this), *texture_, Rect(Vec2(), contentSize()),
                        Color4B(displayedColor(), displayedOpacity()));
}

} // namespace stage
