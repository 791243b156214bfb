#include "render/SdlCanvas.h"

#include "stage/core/Log.h"
#include "stage/render/Texture.h"

#include <SDL2/SDL.h>
#include <cmath>
#include <numbers>

namespace stage::render {

namespace {
constexpr const char* kTag = "Render";

struct QuadShape {
    float width;      // length of the picture's bottom edge, in pixels
    float height;     // length of its left edge
    float degrees;    // clockwise turn on screen
    bool mirrored;    // the picture is seen from behind (flipped)
    bool rectangular; // no skew: the edges meet at right angles
};

QuadShape shapeOf(const PixelQuad& quad) {
    const PixelPoint& bottomLeft = quad[0];
    const PixelPoint& bottomRight = quad[1];
    const PixelPoint& topLeft = quad[3];
    const float acrossX = bottomRight.x - bottomLeft.x, acrossY = bottomRight.y - bottomLeft.y;
    const float downX = bottomLeft.x - topLeft.x, downY = bottomLeft.y - topLeft.y;
    QuadShape shape{};
    shape.width = std::hypot(acrossX, acrossY);
    shape.height = std::hypot(downX, downY);
    shape.degrees = std::atan2(acrossY, acrossX) * 180.0f / std::numbers::pi_v<float>;
    shape.mirrored = acrossX * downY - acrossY * downX < 0;
    shape.rectangular = std::fabs(acrossX * downX + acrossY * downY) <= 1e-3f * shape.width * shape.height;
    return shape;
}

// An upright quad's pixels, whichever way its corners run: its edges rounded to the nearest pixel
// boundary, as the software painter rounds them.
SDL_Rect roundedBox(const PixelQuad& quad) {
    const int left = static_cast<int>(std::lround(std::fmin(quad[0].x, quad[2].x)));
    const int top = static_cast<int>(std::lround(std::fmin(quad[0].y, quad[2].y)));
    const int right = static_cast<int>(std::lround(std::fmax(quad[0].x, quad[2].x)));
    const int bottom = static_cast<int>(std::lround(std::fmax(quad[0].y, quad[2].y)));
    return {left, top, right - left, bottom - top};
}

SDL_FRect unturnedRect(const PixelQuad& quad, const QuadShape& shape) {
    const float centreX = (quad[0].x + quad[2].x) / 2, centreY = (quad[0].y + quad[2].y) / 2;
    return {centreX - shape.width / 2, centreY - shape.height / 2, shape.width, shape.height};
}

// `quad` grown by `texels` of `texture` on every side, along its own edges.
PixelQuad grownByTexels(const PixelQuad& quad, const Texture& texture, int texels) {
    const float across = static_cast<float>(texels) / static_cast<float>(texture.pixelWidth());
    const float up = static_cast<float>(texels) / static_cast<float>(texture.pixelHeight());
    const PixelPoint a{(quad[1].x - quad[0].x) * across, (quad[1].y - quad[0].y) * across};
    const PixelPoint u{(quad[3].x - quad[0].x) * up, (quad[3].y - quad[0].y) * up};
    return {{{quad[0].x - a.x - u.x, quad[0].y - a.y - u.y},
             {quad[1].x + a.x - u.x, quad[1].y + a.y - u.y},
             {quad[2].x + a.x + u.x, quad[2].y + a.y + u.y},
             {quad[3].x - a.x + u.x, quad[3].y - a.y + u.y}}};
}

void tintCopy(SDL_Texture* device, Rgba tint) {
    SDL_SetTextureColorMod(device, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(device, tint.a);
}

SDL_Color sdlColour(Rgba colour) {
    return {colour.r, colour.g, colour.b, colour.a};
}
} // namespace

std::unique_ptr<SdlCanvas> SdlCanvas::create(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        STAGE_LOG_ERROR(kTag, "cannot make a %dx%d frame buffer: %s", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        STAGE_LOG_ERROR(kTag, "cannot make a software renderer: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlCanvas>(new SdlCanvas(surface, renderer, true));
}

std::unique_ptr<SdlCanvas> SdlCanvas::onRenderer(SDL_Renderer* renderer) {
    return std::unique_ptr<SdlCanvas>(new SdlCanvas(nullptr, renderer, false));
}

SdlCanvas::SdlCanvas(SDL_Surface* surface, SDL_Renderer* renderer, bool ownsRenderer)
    : surface_(surface), renderer_(renderer), ownsRenderer_(ownsRenderer),
      textures_(std::make_unique<DeviceTextures>(renderer)) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlCanvas::~SdlCanvas() {
    textures_.reset(); // the device copies belong to the renderer
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlCanvas::width() const {
    int width = 0;
    SDL_GetRendererOutputSize(renderer_, &width, nullptr);
    return width;
}
int SdlCanvas::height() const {
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, nullptr, &height);
    return height;
}

void SdlCanvas::clipTo(const std::vector<PixelRect>& areas) {
    if (areas.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const PixelRect box = boxAround(areas);
    const SDL_Rect clip{box.left, box.top, box.right - box.left, box.bottom - box.top};
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlCanvas::clear(Rgba colour) {
    // SDL's own clear ignores the clip: a fill that replaces what is there keeps to it.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    SDL_RenderFillRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    ++counts_.clears;
}

void SdlCanvas::finish() {
    SDL_RenderFlush(renderer_);
}

void SdlCanvas::drawTexture(const Texture& texture, const PixelQuad& quad, Rgba tint) {
    if (tint.a == 0) return;
    const QuadShape shape = shapeOf(quad);
    if (shape.width < 0.01f || shape.height < 0.01f) return;
    // Upright as the software painter judges it, and on the same rounded box.
    if (const std::optional<PixelRect> box =
            uprightBoxOf(quad, texture.pixelWidth(), texture.pixelHeight())) {
        drawUpright(texture, *box, tint);
        return;
    }
    SDL_Texture* device = textures_->find(texture, DeviceTextures::Edges::FadingBorder);
    if (!device) return;
    // The device copy's see-through border lies one texel beyond the picture's corners.
    const PixelQuad framed = grownByTexels(quad, texture, DeviceTextures::kBorder);
    if (!shape.rectangular) {
        drawGeometry(device, framed, tint);
        return;
    }
    tintCopy(device, tint);
    SDL_SetTextureScaleMode(device, SDL_ScaleModeLinear);
    const SDL_FRect target = unturnedRect(framed, shapeOf(framed));
    SDL_RenderCopyExF(renderer_, device, nullptr, &target, shape.degrees, nullptr,
                      shape.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
    ++counts_.rotatedCopies;
}

void SdlCanvas::drawUpright(const Texture& texture, const PixelRect& pixels, Rgba tint) {
    if (pixels.empty()) return;
    SDL_Texture* device = textures_->find(texture, DeviceTextures::Edges::AsDrawn);
    if (!device) return;
    const SDL_Rect box{pixels.left, pixels.top, pixels.right - pixels.left, pixels.bottom - pixels.top};
    tintCopy(device, tint);
    // A picture copied pixel for pixel stays sharp; a scaled one is filtered.
    const bool scaled = box.w != texture.pixelWidth() || box.h != texture.pixelHeight();
    SDL_SetTextureScaleMode(device, scaled ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_RenderCopy(renderer_, device, nullptr, &box);
    ++counts_.copies;
}

void SdlCanvas::fillQuad(const PixelQuad& quad, Rgba colour) {
    if (colour.a == 0) return;
    const QuadShape shape = shapeOf(quad);
    if (shape.rectangular && std::fabs(std::remainder(shape.degrees, 90.0f)) < 0.01f) {
        const SDL_Rect box = roundedBox(quad);
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRect(renderer_, &box);
        ++counts_.fills;
        return;
    }
    drawGeometry(nullptr, quad, colour);
}

void SdlCanvas::drawGeometry(SDL_Texture* texture, const PixelQuad& quad, Rgba colour) {
    // Geometry ignores the texture's own colour and alpha modulation, so the tint rides on the vertices.
    const SDL_Color vertexColour = sdlColour(colour);
    const SDL_Vertex vertices[4] = {
        {{quad[0].x, quad[0].y}, vertexColour, {0, 1}},
        {{quad[1].x, quad[1].y}, vertexColour, {1, 1}},
        {{quad[2].x, quad[2].y}, vertexColour, {1, 0}},
        {{quad[3].x, quad[3].y}, vertexColour, {0, 0}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
    ++counts_.geometry;
}

} // namespace stage::render
