// Screen capture: the running scene drawn off screen into an image of the window's size, with the
// nodes the caller hid left out, saved as JPEG.

#include "FrameTesting.h"
#include "TestPaths.h"

#include "stage/nodes/ColorLayer.h"
#include "stage/nodes/Sprite.h"
#include "stage/render/RenderTarget.h"

#include <gtest/gtest.h>

namespace {

using stage::Image;

TEST(RenderTarget, CapturesTheSceneAtTheWindowSizeWithoutHiddenNodes) {
    // A 480 x 800 frame under no border; the capture is of the 320 x 480 design area, whole.
    testing_support::DrawingHost drawing({{480, 800}, {320, 480}, stage::ResolutionPolicy::NoBorder, 2});
    drawing.scene->addChild(stage::ColorLayer::create({0, 0, 255, 255}));
    stage::ColorLayer* corner = stage::ColorLayer::create({255, 0, 0, 255}, stage::Size(10, 10));
    drawing.scene->addChild(corner);
    stage::ColorLayer* dialog = stage::ColorLayer::create({0, 255, 0, 255}, stage::Size(100, 100));
    dialog->setPosition(110, 190);
    drawing.scene->addChild(dialog);
    drawing.host.advanceFrame();
    // Read after the frame has been drawn, so that any increase later on could only come from the
    // capture.
    const unsigned long framesBefore = drawing.renderer->framesDrawn();

    // The dialog covers 110 to 210 across and 190 to 290 up, so it would hide the middle pixel
    // checked below if it were still visible.
    dialog->setVisible(false);
    const std::optional<Image> shot = stage::captureToImage(*stage::Director::shared().runningScene());
    dialog->setVisible(true);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 480);
    // Image rows count from the top, so row 477 is the third from the bottom, inside the 10-point
    // corner square. On the player's frame the scale of 5/3 cuts 16 points off each side, and this
    // pixel would be lost.
    EXPECT_EQ(shot->pixel(2, 477), (Image::Pixel{255, 0, 0, 255})) << "the bottom-left corner, uncropped";
    EXPECT_EQ(shot->pixel(160, 240), (Image::Pixel{0, 0, 255, 255})) << "the hidden dialog is not in it";
    EXPECT_EQ(drawing.renderer->framesDrawn(), framesBefore) << "the player's frame is not touched";

    testing_support::ScratchFolder scratch;
    const std::string path = scratch.path() + "screenshot.jpg";
    ASSERT_TRUE(shot->saveToFile(path));
    const std::optional<Image> reread = Image::fromFile(path);
    ASSERT_TRUE(reread);
    // JPEG is lossy, so the colour only has to come back close to what was saved.
    EXPECT_NEAR(reread->pixel(160, 240).b, 255, 8);
}

TEST(RenderTarget, NoWindowMeansNoImage) {
    // Takes away any window an earlier test left behind; a scene alone is not enough to draw into
    // an image.
    stage::TestHost::reset();
    stage::RefPtr<stage::Scene> scene(stage::Scene::create());
    EXPECT_FALSE(stage::captureToImage(*scene));
}

TEST(Sprite, MadeFromADecodedPictureShowsItsPixels) {
    testing_support::DrawingHost drawing;
    Image picture(4, 2);
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 0, {0, 200, 0, 255});
    for (int x = 0; x < 4; ++x)
        picture.setPixel(x, 1, {200, 0, 0, 255});
    // The sprite sits at the origin with its 4 x 2 pixels, so it fills the last two rows of the
    // 480-row frame, and image row 0 must end up in the upper one, 478.
    stage::Sprite* sprite = stage::Sprite::createWithImage(picture);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->contentSize(), stage::Size(4, 2));
    drawing.scene->addChild(sprite);
    const stage::FrameBuffer frame = drawing.frame();
    EXPECT_EQ(frame.pixel(1, 478), stage::Color4B(0, 200, 0, 255)) << "the picture's top row on top";
    EXPECT_EQ(frame.pixel(1, 479), stage::Color4B(200, 0, 0, 255));
    // A picture without pixels gives no sprite, so callers have to check for null.
    EXPECT_EQ(stage::Sprite::createWithImage(Image()), nullptr);
}

} // namespace
