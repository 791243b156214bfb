// A frame painted in bands on several threads is the very frame one thread paints: pixel for pixel,
// whatever the number of threads, and the same again on every run; and pictures drawn from their kept
// resampled copies give the very pixels that resampling them afresh gives.

#include "FrameTesting.h"

#include "stage/scene/Director.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace {

using testing_support::fillWithPlacedPictures;
using testing_support::pixelsOf;

// A phone's frame, over the design size scaled up: every picture is resampled.
constexpr stage::TestHostOptions kPhone{.frameSize = {1080, 2160}};

/// The busy scene on a phone-sized host, painted by a renderer with `bandThreads` helping threads.
struct PaintedScene {
    explicit PaintedScene(int bandThreads) : host(kPhone) {
        auto owned = std::make_unique<stage::SoftwareRenderer>(stage::Color3B::Black, bandThreads);
        renderer = owned.get();
        stage::Director::shared().setFrameRenderer(std::move(owned));
        stage::RefPtr<stage::Scene> scene(stage::Scene::create());
        fillWithPlacedPictures(*scene);
        stage::Director::shared().runWithScene(scene.get());
        host.advanceFrame();
    }
    /// The same frame painted whole once more.
    std::vector<std::uint32_t> repaint() {
        renderer->repaintWhole();
        stage::Director::markChanged();
        stage::Director::shared().mainLoop(0);
        return pixelsOf(renderer->frameBuffer());
    }

    stage::TestHost host;
    stage::SoftwareRenderer* renderer = nullptr;
};

/// The scene's frame as `bandThreads` helping threads paint it.
std::vector<std::uint32_t> frameWith(int bandThreads) {
    return pixelsOf(PaintedScene(bandThreads).renderer->frameBuffer());
}

TEST(BandPainting, EveryThreadCountPaintsTheSameFrame) {
    const std::vector<std::uint32_t> alone = frameWith(0);
    ASSERT_EQ(alone.size(), 1080u * 2160u);
    EXPECT_NE(std::count(alone.begin(), alone.end(), 0xff000000u), static_cast<long>(alone.size()))
        << "the pictures are on the frame";
    for (int threads : {1, 2, 3, 6}) {
        SCOPED_TRACE(testing::Message() << threads << " band threads");
        EXPECT_TRUE(frameWith(threads) == alone);
    }
    EXPECT_TRUE(frameWith(3) == frameWith(3)) << "and again on the next run";
}

TEST(BandPainting, KeptResampledPicturesChangeNoPixel) {
    PaintedScene painted(2);
    const std::vector<std::uint32_t> resampled = pixelsOf(painted.renderer->frameBuffer());
    ASSERT_EQ(painted.renderer->resampledPicturesKept(), 0u) << "a first sighting keeps nothing";
    EXPECT_TRUE(painted.repaint() == resampled);
    EXPECT_GT(painted.renderer->resampledPicturesKept(), 30u) << "seen twice, the pictures are kept";
    EXPECT_TRUE(painted.repaint() == resampled) << "drawn from what was kept";
}

} // namespace
