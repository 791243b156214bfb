#include "render/SceneDrawing.h"

#include "stage/scene/GraphicsView.h"
#include "stage/scene/TransitionFade.h"

#include <cmath>

namespace stage::render {

AffineTransform designToPixels(const Rect& viewport, float scaleX, float scaleY, float pixelHeight) {
    AffineTransform transform;
    transform.a = scaleX;
    transform.d = -scaleY;
    transform.tx = viewport.minX();
    // With a buffer 600 high, a viewport bottom of 50 and scaleY 2, design y 0 lands on row 550
    // and y 100 on row 350.
    transform.ty = pixelHeight - viewport.minY();
    return transform;
}

void drawSceneOrFade(Node& sceneOrTransition, DrawContext& context) {
    auto* fade = dynamic_cast<TransitionFade*>(&sceneOrTransition);
    if (!fade) {
        sceneOrTransition.visit(context);
        return;
    }
    // The scene goes first so that the veil covers it; with no scene to show, only the veil is
    // drawn.
    if (Scene* shown = fade->sceneShown()) shown->visit(context);
    context.fillScreen(Color4B(fade->color(), fade->overlayOpacity()));
}

DrawList recordFrame(Node& sceneOrTransition, int width, int height, Color3B background,
                     const AffineTransform& designToPixels) {
    DrawList frame(width, height);
    frame.clear({background.r, background.g, background.b, 255});
    DrawContext context(frame, designToPixels);
    drawSceneOrFade(sceneOrTransition, context);
    return frame;
}

std::optional<DrawList> recordViewFrame(Node& sceneOrTransition, Color3B background) {
    const GraphicsView& view = GraphicsView::shared();
    const int width = static_cast<int>(std::lround(view.frameSize().width));
    const int height = static_cast<int>(std::lround(view.frameSize().height));
    if (width <= 0 || height <= 0) return std::nullopt;
    return recordFrame(
        sceneOrTransition, width, height, background,
        designToPixels(view.viewport(), view.scaleX(), view.scaleY(), static_cast<float>(height)));
}

} // namespace stage::render
