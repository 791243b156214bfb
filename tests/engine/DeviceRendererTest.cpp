// The device renderer draws what the software renderer draws: the same scene replayed through an SDL
// renderer (SDL's own software one here, standing in for the browser's GLES2 one) gives the software
// frame's pixels, but for a little at the edges of turned pictures. A window that loses its pixels is
// drawn whole every frame; one that keeps them only where the frame changed, and whole again when
// asked. Each picture is uploaded once.

#include "FrameTesting.h"

#include "stage/render/DeviceRenderer.h"
#include "stage/render/RenderTarget.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testing_support::fillWithPlacedPictures;
using WindowPixels = stage::DeviceRenderer::WindowPixels;

// A frame over the design size scaled up twice, so that every picture is resampled, and turned
// pictures stay rectangles (drawn as turned copies, not as geometry).
constexpr stage::TestHostOptions kScaledUp{.frameSize = {640, 960}};

/// An SDL software renderer over a frame buffer of the host's size.
struct DeviceTarget {
    DeviceTarget(int width, int height)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~DeviceTarget() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    DeviceTarget(const DeviceTarget&) = delete;
    DeviceTarget& operator=(const DeviceTarget&) = delete;

    stage::Color4B pixel(int x, int y) const {
        const auto* row = static_cast<const Uint32*>(surface->pixels) + y * surface->pitch / 4;
        stage::Color4B colour;
        SDL_GetRGBA(row[x], surface->format, &colour.r, &colour.g, &colour.b, &colour.a);
        return colour;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

int largestChannelGap(stage::Color4B a, stage::Color4B b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

struct Difference {
    double meanGap = 0;     // the largest channel gap of each pixel, on average (0 to 255)
    double insideShare = 0; // pixels far apart away from any edge: their neighbours 2 px off are too
};

/// Two pictures of `width` × `height` compared, each read through its `Color4B (int x, int y)`.
template <class First, class Second>
Difference differenceBetween(int width, int height, First first, Second second) {
    std::vector<char> far(static_cast<std::size_t>(width) * height);
    long long gaps = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int gap = largestChannelGap(first(x, y), second(x, y));
            gaps += gap;
            far[static_cast<std::size_t>(y) * width + x] = gap > 24;
        }
    }
    const auto isFar = [&](int x, int y) { return far[static_cast<std::size_t>(y) * width + x] != 0; };
    long long inside = 0;
    for (int y = 2; y < height - 2; ++y) {
        for (int x = 2; x < width - 2; ++x) {
            inside += isFar(x, y) && isFar(x - 2, y) && isFar(x + 2, y) && isFar(x, y - 2) && isFar(x, y + 2);
        }
    }
    const double pixels = static_cast<double>(width) * height;
    return {static_cast<double>(gaps) / pixels, static_cast<double>(inside) / pixels};
}

Difference differenceFrom(const stage::FrameBuffer& software, const DeviceTarget& device) {
    return differenceBetween(
        software.width(), software.height(), [&](int x, int y) { return software.pixel(x, y); },
        [&](int x, int y) { return device.pixel(x, y); });
}

stage::Color4B colourAt(const stage::Image& image, int x, int y) {
    const stage::Image::Pixel pixel = image.pixel(x, y);
    return {pixel.r, pixel.g, pixel.b, pixel.a};
}

void expectAlike(const Difference& difference) {
    EXPECT_LT(difference.meanGap, 5.0);
    EXPECT_LT(difference.insideShare, 0.001) << "only the edges of turned pictures may differ";
}

/// The busy scene on a scaled-up host, drawn by whichever renderer the test installs.
struct BusyScene {
    BusyScene() : host(kScaledUp), device(640, 960), scene(stage::Scene::create()) {
        fillWithPlacedPictures(*scene);
        stage::Director::shared().runWithScene(scene.get());
    }
    stage::DeviceRenderer& drawOnDevice(WindowPixels pixels = WindowPixels::LostEachFrame) {
        auto owned = stage::DeviceRenderer::onRenderer(device.renderer, pixels);
        stage::DeviceRenderer& renderer = *owned;
        stage::Director::shared().setFrameRenderer(std::move(owned));
        redraw();
        return renderer;
    }
    /// The same moment drawn in software, for comparison.
    stage::FrameBuffer softwareFrame() {
        auto owned = std::make_unique<stage::SoftwareRenderer>();
        stage::SoftwareRenderer& renderer = *owned;
        stage::Director::shared().setFrameRenderer(std::move(owned));
        redraw();
        return renderer.frameBuffer();
    }
    void redraw() {
        stage::Director::markChanged();
        stage::Director::shared().mainLoop(0);
    }

    stage::TestHost host;
    DeviceTarget device;
    stage::RefPtr<stage::Scene> scene;
};

TEST(DeviceRenderer, DrawsTheSoftwareFrame) {
    BusyScene busy;
    const stage::DeviceRenderer& renderer = busy.drawOnDevice();
    ASSERT_EQ(renderer.framesDrawn(), 1u);
    EXPECT_GE(renderer.drawCalls(), 40) << "every picture drawn";
    const stage::FrameBuffer software = busy.softwareFrame();
    ASSERT_FALSE(software.empty());
    expectAlike(differenceFrom(software, busy.device));
}

TEST(DeviceRenderer, AWindowThatLosesItsPixelsIsDrawnWholeAKeepingOneWhereItChanged) {
    struct Row {
        WindowPixels pixels;
        const char* what;
        bool drawnWhole;
    };
    for (const Row& row : {Row{WindowPixels::LostEachFrame, "a window that loses its pixels", true},
                           Row{WindowPixels::KeptBetweenFrames, "a window that keeps them", false}}) {
        SCOPED_TRACE(row.what);
        BusyScene busy;
        stage::DeviceRenderer& renderer = busy.drawOnDevice(row.pixels);
        const int wholeFrame = renderer.drawCalls();
        EXPECT_EQ(renderer.deviceTextures(), 40u);
        renderer.repaintWhole();
        busy.redraw();
        ASSERT_EQ(renderer.drawCalls(), 2 * wholeFrame) << "drawn whole when asked";
        if (row.drawnWhole) // what a WebGL canvas holds after showing a frame: nothing to draw over
            SDL_FillRect(busy.device.surface, nullptr,
                         SDL_MapRGBA(busy.device.surface->format, 255, 0, 255, 255));
        stage::Node* moved = busy.scene->children().front();
        moved->setPosition(moved->position() + stage::Vec2(6, 4));
        busy.host.advanceFrame();
        EXPECT_EQ(renderer.framesDrawn(), 3u);
        const int drawn = renderer.drawCalls() - 2 * wholeFrame;
        if (row.drawnWhole) {
            EXPECT_EQ(drawn, wholeFrame);
        } else {
            EXPECT_GT(drawn, 0);
            EXPECT_LT(drawn, wholeFrame / 2) << "only the pictures around the one that moved";
        }
        EXPECT_EQ(renderer.deviceTextures(), 40u) << "kept from the first frame";

        busy.host.advanceFrame();
        EXPECT_EQ(renderer.framesDrawn(), 3u) << "an idle frame draws and presents nothing";
        expectAlike(differenceFrom(busy.softwareFrame(), busy.device));
    }
}

TEST(DeviceRenderer, ACaptureIsDrawnOnTheDeviceAndLeavesTheWindowAsItWas) {
    BusyScene busy;
    stage::DeviceRenderer& renderer = busy.drawOnDevice(WindowPixels::KeptBetweenFrames);
    const std::vector<Uint32> shown(static_cast<const Uint32*>(busy.device.surface->pixels),
                                    static_cast<const Uint32*>(busy.device.surface->pixels) + 640 * 960);
    const int drawnBefore = renderer.drawCalls();
    const std::optional<stage::Image> onDevice = stage::captureToImage(*busy.scene);
    ASSERT_TRUE(onDevice);
    EXPECT_GE(renderer.drawCalls() - drawnBefore, 40) << "the capture drawn on the device";
    EXPECT_TRUE(
        std::equal(shown.begin(), shown.end(), static_cast<const Uint32*>(busy.device.surface->pixels)))
        << "the window still shows its frame";

    busy.softwareFrame(); // the director's renderer in software: the capture is painted in software
    const std::optional<stage::Image> inSoftware = stage::captureToImage(*busy.scene);
    ASSERT_TRUE(inSoftware);
    ASSERT_EQ(onDevice->width(), inSoftware->width());
    ASSERT_EQ(onDevice->height(), inSoftware->height());
    expectAlike(differenceBetween(
        onDevice->width(), onDevice->height(), [&](int x, int y) { return colourAt(*onDevice, x, y); },
        [&](int x, int y) { return colourAt(*inSoftware, x, y); }));
}

TEST(DeviceRenderer, APictureThatGoesLeavesTheDevice) {
    BusyScene busy;
    stage::DeviceRenderer& renderer = busy.drawOnDevice();
    busy.scene->removeChild(busy.scene->children().back(), true);
    busy.host.advanceFrame();
    EXPECT_EQ(renderer.deviceTextures(), 39u);
}

} // namespace
