#include "stage/render/DrawContext.h"

#include "render/Canvas.h"
#include "stage/scene/Node.h"

namespace stage {

namespace {
render::PixelQuad cornersOf(const AffineTransform& toPixels, const Rect& area) {
    auto pixel = [&](float x, float y) {
        const Vec2 p = toPixels.apply(Vec2(x, y));
        return render::PixelPoint{p.x, p.y};
    };
    return {pixel(area.minX(), area.minY()), pixel(area.maxX(), area.minY()), pixel(area.maxX(), area.maxY()),
            pixel(area.minX(), area.maxY())};
}

render::Rgba rgba(Color4B colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}
} // namespace

DrawContext::DrawContext(render::Canvas& canvas, const AffineTransform& designToPixels)
    : canvas_(canvas), designToPixels_(designToPixels) {}

AffineTransform DrawContext::nodeToPixels(const Node& node) const {
    return designToPixels_ * node.nodeToWorldTransform();
}

void DrawContext::drawTexture(const AffineTransform& nodeToPixels, const Texture& texture, const Rect& area,
                              Color4B tint) {
    canvas_.drawTexture(texture, cornersOf(nodeToPixels, area), rgba(tint));
}

void DrawContext::fillRect(const AffineTransform& nodeToPixels, const Rect& area, Color4B colour) {
    canvas_.fillQuad(cornersOf(nodeToPixels, area), rgba(colour));
}

void DrawContext::fillScreen(Color4B colour) {
    const float width = static_cast<float>(canvas_.width()), height = static_cast<float>(canvas_.height());
    canvas_.fillQuad({{{0, height}, {width, height}, {width, 0}, {0, 0}}}, rgba(colour));
}

} // namespace stage
