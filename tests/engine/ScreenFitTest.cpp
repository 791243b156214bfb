// A screen's root that fits the visible rectangle keeps all its content on screen, uniformly scaled and
// centred, while its backgrounds still cover the whole rectangle; from the layout file, on entering and
// when the frame changes.

#include "stage/layout/LayoutReader.h"
#include "stage/scene/Director.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/Scene.h"
#include "stage/testing/TestHost.h"

#include <gtest/gtest.h>

namespace {

using namespace stage;

// A 320 x 480 screen (the layer fills the window) with a colour layer and a corner-anchored picture as
// backgrounds, two buttons in opposite corners, a dialog that fits itself too, inside the screen, and a
// bar along the design's top held by a node that keeps to the top of the screen.
constexpr const char* kScreen = R"({"version": 1, "root": {
    "class": "Layer", "properties": {"screenFit": "contain"}, "children": [
        {"class": "ColorLayer", "properties": {"screenFit": "cover"}},
        {"class": "Node", "properties": {"size": [320, 480], "anchor": [0, 0], "screenFit": "cover"}},
        {"class": "Node", "properties": {"size": [32, 32]}},
        {"class": "Node", "properties": {"size": [32, 32], "corner": "topRight", "position": [32, 32]}},
        {"class": "Layer", "properties": {"screenFit": "contain"}},
        {"class": "Node", "properties": {"size": [320, 480], "anchor": [0, 0], "screenFit": "top"}, "children": [
            {"class": "Node", "properties": {"size": [320, 44], "anchor": [0, 0], "position": [0, 436]}}
        ]}
    ]}})";

enum Child { ColourBackground, PictureBackground, BottomLeftButton, TopRightButton, Dialog, TopBarHolder };

Rect worldBox(const Node& node) {
    return node.nodeToWorldTransform().apply(Rect(Vec2(), node.contentSize()));
}

Rect visibleRect() {
    return {Director::shared().visibleOrigin(), Director::shared().visibleSize()};
}

constexpr float kTolerance = 1e-3f;

void expectInside(const Rect& inner, const Rect& outer) {
    EXPECT_GE(inner.minX(), outer.minX() - kTolerance);
    EXPECT_GE(inner.minY(), outer.minY() - kTolerance);
    EXPECT_LE(inner.maxX(), outer.maxX() + kTolerance);
    EXPECT_LE(inner.maxY(), outer.maxY() + kTolerance);
}

void expectSameRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.minX(), expected.minX(), kTolerance);
    EXPECT_NEAR(actual.minY(), expected.minY(), kTolerance);
    EXPECT_NEAR(actual.size.width, expected.size.width, kTolerance);
    EXPECT_NEAR(actual.size.height, expected.size.height, kTolerance);
}

/// Where a 320 x 480 screen scaled by `scale` lands when centred in the design area.
Rect centredScreen(float scale) {
    return {(320 - 320 * scale) / 2, (480 - 480 * scale) / 2, 320 * scale, 480 * scale};
}

/// Reads `document` and runs its root as the first scene's only child for one frame.
LayoutRead showOnStage(TestHost& host, const char* document) {
    LayoutRead read = LayoutReader(NodeLoaderLibrary::withEngineLoaders()).readText(document, "screen.stgb");
    EXPECT_TRUE(read) << read.error;
    if (!read) return read;
    Scene* scene = Scene::create();
    scene->addChild(read.root.get());
    Director::shared().runWithScene(scene);
    host.advanceFrame();
    return read;
}

struct FrameRow {
    Size frame;
    ResolutionPolicy policy;
    float visibleWidth; // the height is always the design's 480
    float contentScale;
};

void PrintTo(const FrameRow& row, std::ostream* out) {
    *out << row.frame.width << "x" << row.frame.height;
}

class ScreenFit : public ::testing::TestWithParam<FrameRow> {};

TEST_P(ScreenFit, ContentStaysInsideTheVisibleRectangleAndBackgroundsCoverIt) {
    const FrameRow& row = GetParam();
    TestHost host({.frameSize = row.frame, .policy = row.policy});
    const LayoutRead read = showOnStage(host, kScreen);
    ASSERT_TRUE(read);
    const Node& screen = *read.root;
    const Rect visible = visibleRect();
    ASSERT_FLOAT_EQ(visible.size.width, row.visibleWidth);

    EXPECT_FLOAT_EQ(screen.scale(), row.contentScale);
    expectSameRect(worldBox(screen), centredScreen(row.contentScale));
    expectInside(worldBox(screen), visible);
    for (Child button : {BottomLeftButton, TopRightButton})
        expectInside(worldBox(*screen.children()[button]), visible);
    for (Child background : {ColourBackground, PictureBackground})
        expectInside(visible, worldBox(*screen.children()[background]));
    // A dialog placed inside the fitted screen fits in the same place, not a second time smaller.
    expectSameRect(worldBox(*screen.children()[Dialog]), worldBox(screen));
    // The bar keeps the screen's scale and runs along the top edge of the screen, not of the design.
    const Rect bar = worldBox(*screen.children()[TopBarHolder]->children()[0]);
    EXPECT_NEAR(bar.maxY(), visible.maxY(), kTolerance);
    EXPECT_NEAR(bar.size.height, 44 * row.contentScale, kTolerance);
    expectInside(bar, visible);
}

INSTANTIATE_TEST_SUITE_P(Frames, ScreenFit,
                         ::testing::Values(FrameRow{{320, 480}, ResolutionPolicy::NoBorder, 320, 1},
                                           FrameRow{{480, 640}, ResolutionPolicy::ExactFit, 320, 1},
                                           FrameRow{{480, 800}, ResolutionPolicy::NoBorder, 288, 0.9f},
                                           FrameRow{{720, 1280}, ResolutionPolicy::NoBorder, 270, 0.84375f},
                                           FrameRow{{1080, 2160}, ResolutionPolicy::NoBorder, 240, 0.75f}));

TEST(ScreenFitChanges, AFrameChangeRefitsTheShownScreenAtTheNextFrame) {
    TestHost host({.frameSize = {480, 800}, .policy = ResolutionPolicy::NoBorder});
    const LayoutRead read = showOnStage(host, kScreen);
    ASSERT_TRUE(read);
    ASSERT_FLOAT_EQ(read.root->scale(), 0.9f);

    GraphicsView::shared().setFrameSize(1080, 2160);
    host.advanceFrame();
    EXPECT_FLOAT_EQ(read.root->scale(), 0.75f);
    expectSameRect(worldBox(*read.root), centredScreen(0.75f));
    expectInside(visibleRect(), worldBox(*read.root->children()[PictureBackground]));
}

TEST(ScreenFitChanges, ANodeWithoutTheFitStaysWhereItWasPut) {
    TestHost host({.frameSize = {1080, 2160}, .policy = ResolutionPolicy::NoBorder});
    const LayoutRead read = showOnStage(host, R"({"version": 1, "root": {"class": "Layer", "properties": {
        "screenFit": "none", "position": [5, 6], "scale": 2}}})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read.root->position(), Vec2(5, 6));
    EXPECT_FLOAT_EQ(read.root->scale(), 2);
}

} // namespace
