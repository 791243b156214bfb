#include "stage/scene/GraphicsView.h"
#include "stage/scene/Director.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

struct FitRow {
    Size frame;
    ResolutionPolicy policy;
    float scaleX, scaleY;
    Size visible;
    Vec2 visibleOrigin;
    Vec2 topLeftPixelInDesign; // where the host's pixel (0, 0) lands
};

TEST(GraphicsView, FitPoliciesMapTheDesignAreaOntoTheFrame) {
    // NoBorder uses the larger of the two ratios on both axes and centres the overflow. For
    // 800x1280 they are 800 / 320 = 2.5 and 1280 / 480 = 2.667, so 800 / 2.667 = 300 points are
    // visible across and (320 - 300) / 2 = 10 are cut from each side. ExactFit keeps a ratio per
    // axis, so the whole area stays visible.
    const FitRow rows[] = {
        {{320, 480}, ResolutionPolicy::NoBorder, 1, 1, {320, 480}, {0, 0}, {0, 480}},
        {{480, 640}, ResolutionPolicy::ExactFit, 1.5f, 4.0f / 3, {320, 480}, {0, 0}, {0, 480}},
        {{800, 1280}, ResolutionPolicy::NoBorder, 8.0f / 3, 8.0f / 3, {300, 480}, {10, 0}, {10, 480}},
        {{480, 800}, ResolutionPolicy::NoBorder, 5.0f / 3, 5.0f / 3, {288, 480}, {16, 0}, {16, 480}},
        {{480, 800}, ResolutionPolicy::ExactFit, 1.5f, 5.0f / 3, {320, 480}, {0, 0}, {0, 480}},
        {{600, 800},
         ResolutionPolicy::NoBorder,
         1.875f,
         1.875f,
         {320, 426.667f},
         {0, 26.667f},
         {0, 453.333f}},
    };
    for (const FitRow& row : rows) {
        SCOPED_TRACE(testing::Message() << row.frame.width << "x" << row.frame.height);
        TestHost host({.frameSize = row.frame, .policy = row.policy});
        const GraphicsView& view = GraphicsView::shared();
        EXPECT_NEAR(view.scaleX(), row.scaleX, 1e-4);
        EXPECT_NEAR(view.scaleY(), row.scaleY, 1e-4);
        EXPECT_NEAR(view.visibleSize().width, row.visible.width, 1e-3);
        EXPECT_NEAR(view.visibleSize().height, row.visible.height, 1e-3);
        EXPECT_NEAR(view.visibleOrigin().x, row.visibleOrigin.x, 1e-3);
        EXPECT_NEAR(view.visibleOrigin().y, row.visibleOrigin.y, 1e-3);
        const Vec2 corner = view.hostToDesign({0, 0});
        EXPECT_NEAR(corner.x, row.topLeftPixelInDesign.x, 1e-3);
        EXPECT_NEAR(corner.y, row.topLeftPixelInDesign.y, 1e-3);
        const Vec2 middle = view.hostToDesign({row.frame.width / 2, row.frame.height / 2});
        EXPECT_NEAR(middle.x, 160, 1e-3);
        EXPECT_NEAR(middle.y, 240, 1e-3);
        // A pixel away from the centre, so the round trip fails if only one direction flips y or
        // adds the origin.
        const Vec2 back = view.designToHost(view.hostToDesign({37, 91}));
        EXPECT_NEAR(back.x, 37, 1e-3);
        EXPECT_NEAR(back.y, 91, 1e-3);
        EXPECT_EQ(Director::shared().winSize(), Size(320, 480));
    }
}

TEST(GraphicsView, WithoutADesignResolutionPointsArePixels) {
    GraphicsView& view = GraphicsView::shared();
    // Drops whatever an earlier test left in the shared view. At a scale of 1 only the flip of y
    // remains: 800 - 0 = 800.
    view.reset();
    view.setFrameSize(480, 800);
    EXPECT_EQ(view.visibleSize(), Size(480, 800));
    EXPECT_EQ(view.hostToDesign({10, 0}), Vec2(10, 800));
    view.reset();
}

TEST(GraphicsView, TheDirectorReportsWindowSizesInPointsAndPixels) {
    // The size in pixels is design points times the content scale factor, 320 * 2 = 640, and not
    // the frame's 800.
    TestHost host({.frameSize = {800, 1280}, .policy = ResolutionPolicy::NoBorder, .contentScaleFactor = 2});
    const Director& director = Director::shared();
    EXPECT_EQ(director.winSize(), Size(320, 480));
    EXPECT_EQ(director.winSizeInPixels(), Size(640, 960));
    EXPECT_NEAR(director.visibleSize().width, 300, 1e-3);
    EXPECT_EQ(director.graphicsView(), &GraphicsView::shared());
}

} // namespace
