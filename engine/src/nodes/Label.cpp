#include "stage/nodes/Label.h"

#include "render/TextRaster.h"
#include "stage/io/FileUtils.h"
#include "stage/render/DrawContext.h"
#include "stage/scene/FrameContext.h"

#include <cmath>
#include <utility>

namespace stage {

namespace {
int toPixels(float points, float factor) {
    return static_cast<int>(std::lround(points * factor));
}

// `style` with one field replaced.
template <class Field> LabelStyle changed(LabelStyle style, Field LabelStyle::*field, Field value) {
    style.*field = std::move(value);
    return style;
}

bool sameLook(const LabelStyle& a, const LabelStyle& b) {
    return a.fontFile == b.fontFile && a.fontSize == b.fontSize && a.dimensions == b.dimensions &&
           a.horizontal == b.horizontal && a.vertical == b.vertical;
}
} // namespace

Label* Label::create(const std::string& text, const LabelStyle& style) {
    auto* label = new Label();
    label->autorelease();
    label->text_ = text;
    label->style_ = style;
    label->refresh();
    return label;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    refresh();
}

void Label::setStyle(const LabelStyle& style) {
    if (sameLook(style, style_)) return;
    style_ = style;
    refresh();
}

void Label::setFontFile(const std::string& fontFile) {
    setStyle(changed(style_, &LabelStyle::fontFile, fontFile));
}

void Label::setFontSize(float points) {
    setStyle(changed(style_, &LabelStyle::fontSize, points));
}

void Label::setDimensions(Size box) {
    setStyle(changed(style_, &LabelStyle::dimensions, box));
}

void Label::setHorizontalAlignment(TextAlignment alignment) {
    setStyle(changed(style_, &LabelStyle::horizontal, alignment));
}

void Label::setVerticalAlignment(VerticalTextAlignment alignment) {
    setStyle(changed(style_, &LabelStyle::vertical, alignment));
}

void Label::refresh() {
    // Drawn at the screen's density so text stays sharp on a 2x screen.
    const float factor = FrameContext::shared().contentScaleFactor();
    render::TextLayout layout;
    layout.fontFile =
        FileUtils::shared().fullPath(style_.fontFile.empty() ? kDefaultFontFile : style_.fontFile);
    layout.pixelSize = toPixels(style_.fontSize, factor);
    layout.boxWidth = toPixels(style_.dimensions.width, factor);
    layout.boxHeight = toPixels(style_.dimensions.height, factor);
    layout.horizontal = style_.horizontal;
    layout.vertical = style_.vertical;
    SDL_Surface* picture = render::rasteriseText(text_, layout);
    texture_ = picture ? Texture::fromSurface(picture, "label \"" + text_ + "\"") : RefPtr<Texture>();
    const Size drawn = texture_ ? Size(static_cast<float>(texture_->pixelWidth()) / factor,
                                       static_cast<float>(texture_->pixelHeight()) / factor)
                                : Size();
    setContentSize(Size(style_.dimensions.width > 0 ? style_.dimensions.width : drawn.width,
                        style_.dimensions.height > 0 ? style_.dimensions.height : drawn.height));
    FrameContext::markChanged();
}

void Label::draw(DrawContext& context) {
    if (!texture_) return;
    // The picture has the box's pixel size (or the text's), which is the content size at this density.
    const float factor = FrameContext::shared().contentScaleFactor();
    const Rect area(Vec2(), Size(static_cast<float>(texture_->pixelWidth()) / factor,
                                 static_cast<float>(texture_->pixelHeight()) / factor));
    context.drawTexture(context.nodeToPixels(*this), *texture_, area,
                        Color4B(displayedColor(), displayedOpacity()));
}

} // namespace stage
