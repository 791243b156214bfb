#pragma once
// Helpers for tests that look at drawn frames: a headless host with the software renderer installed,
// a scene already running, and pictures of one colour.

#include "stage/render/SoftwareRenderer.h"
#include "stage/render/Texture.h"
#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <SDL2/SDL.h>
#include <memory>

namespace testing_support {

inline stage::RefPtr<stage::Texture> solidTexture(int width, int height, stage::Color4B colour) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, SDL_MapRGBA(pixels->format, colour.r, colour.g, colour.b, colour.a));
    return stage::Texture::fromSurface(pixels, "solid");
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
