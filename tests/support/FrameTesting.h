#pragma once
// Helpers for tests that look at drawn frames: a headless host with the software renderer installed,
// a scene already running, pictures of one colour, a scene full of them placed every way, and a
// frame's pixels to compare.

#include "stage/nodes/Sprite.h"
#include "stage/render/SoftwareRenderer.h"
#include "stage/render/Texture.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <SDL2/SDL.h>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace testing_support {

inline stage::RefPtr<stage::Texture> solidTexture(int width, int height, stage::Color4B colour) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b, colour.a));
    return stage::Texture::fromSurface(pixels, "solid");
}

/// The frame's pixels, row after row.
inline std::vector<std::uint32_t> pixelsOf(const stage::FrameBuffer& frame) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(frame.width()) * frame.height());
    for (int y = 0; y < frame.height(); ++y)
        std::memcpy(pixels.data() + static_cast<std::size_t>(y) * frame.width(), frame.row(y),
                    sizeof(std::uint32_t) * frame.width());
    return pixels;
}

/// Pictures of every kind of placement, overlapping: turned, scaled, mirrored, tinted, see-through.
inline void fillWithPlacedPictures(stage::Scene& scene) {
    const stage::Color4B colours[] = {
        {255, 0, 0, 255}, {0, 200, 80, 160}, {30, 60, 250, 255}, {250, 250, 0, 90}};
    for (int i = 0; i < 40; ++i) {
        stage::Sprite* sprite = stage::Sprite::createWithTexture(
            solidTexture(30 + i % 7 * 9, 24 + i % 5 * 11, colours[i % 4]).get());
        sprite->setPosition(static_cast<float>(20 + i * 37 % 300), static_cast<float>(15 + i * 53 % 460));
        sprite->setRotation(static_cast<float>(i * 23 % 360));
        sprite->setScale(0.6f + static_cast<float>(i % 6) * 0.35f);
        if (i % 9 == 4) sprite->setScaleY(-1);
        if (i % 5 == 2) sprite->setColor({200, 120, 40});
        if (i % 3 == 1) sprite->setOpacity(150);
        scene.addChild(sprite);
    }
}

/// A running scene on a headless host that draws. `frame()` runs one frame and hands back the buffer.
class DrawingHost {
  public:
    explicit DrawingHost(stage::TestHostOptions options = {}) : host(options) {
        auto owned = std::make_unique<stage::SoftwareRenderer>();
        renderer = owned.get();
        stage::Director::shared().setFrameRenderer(std::move(owned));
        scene = stage::Scene::create();
        stage::Director::shared().runWithScene(scene.get());
        host.advanceFrame();
    }

    stage::FrameBuffer frame() {
        host.advanceFrame();
        return renderer->frameBuffer();
    }

    stage::TestHost host;
    stage::SoftwareRenderer* renderer = nullptr;
    stage::RefPtr<stage::Scene> scene;
};

} // namespace testing_support
