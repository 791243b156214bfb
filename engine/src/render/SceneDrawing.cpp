#include "render/SceneDrawing.h"

#include "stage/scene/TransitionFade.h"

namespace stage::render {

AffineTransform designToPixels(const Rect& viewport, float scaleX, float scaleY, float pixelHeight) {
    AffineTransform transform;
    transform.a = scaleX;
    transform.d = -scaleY;
    transform.tx = viewport.minX();
    transform.ty = pixelHeight - viewport.minY();
    return transform;
}

void drawSceneOrFade(Node& sceneOrTransition, DrawContext& context) {
    auto* fade = dynamic_cast<TransitionFade*>(&sceneOrTransition);
    if (!fade) {
        sceneOrTransition.visit(context);
        return;
    }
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

} // namespace stage::render
