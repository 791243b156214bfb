// What the player sees of the picture board, drawn by the software renderer on both content scales:
// the open picture in its cell, stickers over the covered ones, and a zoomed picture over the board.

#include "PictureBoardFixture.h"

#include "stage/render/SoftwareRenderer.h"
#include "stage/scene/Director.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

using Pixel = stage::Image::Pixel;

// The fixture's picture 2, shown by container 1000: blue.
bool isPictureBlue(Pixel p) {
    return p.b > 180 && p.r < 90 && p.g < 130;
}
// The sticker's face: coral.
bool isStickerCoral(Pixel p) {
    return p.r > 200 && p.g < 170 && p.b < 150;
}

class PictureBoardLookTest : public testing_support::PictureBoardScreenTest {
  protected:
    void open(float contentScale) {
        contentScale_ = contentScale;
        stage::TestHostOptions options;
        options.contentScaleFactor = contentScale;
        options.frameSize = {320 * contentScale, 480 * contentScale};
        openGameScreen(options);
        auto renderer = std::make_unique<stage::SoftwareRenderer>();
        renderer_ = renderer.get();
        stage::Director::shared().setFrameRenderer(std::move(renderer));
    }
    stage::Image frame() {
        stage::Director::markChanged();
        host->advanceFrame();
        return renderer_->frameBuffer().toImage();
    }
    /// The frame's pixel at a design point.
    Pixel at(const stage::Image& image, stage::Vec2 point) const {
        return image.pixel(static_cast<int>(point.x * contentScale_),
                           static_cast<int>((480 - point.y) * contentScale_));
    }

  private:
    float contentScale_ = 1;
    stage::SoftwareRenderer* renderer_ = nullptr;
};

TEST_F(PictureBoardLookTest, FreshLevelAndZoomedPictureOnBothScales) {
    loadLevels("en", 3);
    providePictures("en");
    for (float contentScale : {1.0f, 2.0f}) {
        SCOPED_TRACE(contentScale);
        GameManager::imageScaledTag = -1;
        open(contentScale);
        const stage::Image fresh = frame();
        const stage::Vec2 open = centreOf(1000);
        EXPECT_TRUE(isPictureBlue(at(fresh, open)));
        EXPECT_TRUE(isPictureBlue(at(fresh, open + stage::Vec2(-50, 50)))) << "the picture fills its cell";
        for (int tag : {1001, 1002, 1003})
            EXPECT_TRUE(isStickerCoral(at(fresh, centreOf(tag) + stage::Vec2(-30, 30)))) << tag;

        tapPicture(1000);
        host->advanceSeconds(QVImageLayer::kZoomSeconds + 0.05);
        const stage::Image zoomed = frame();
        const stage::Vec2 middle{135.5f, 300.5f};
        for (stage::Vec2 corner :
             {stage::Vec2(-100, 100), stage::Vec2(100, 100), stage::Vec2(100, -100), stage::Vec2(-100, -100)})
            EXPECT_TRUE(isPictureBlue(at(zoomed, middle + corner))) << corner.x << ", " << corner.y;
    }
}

} // namespace
