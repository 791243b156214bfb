// Frames as the player sees them: pictures where their nodes say, the fit policies' scaling and
// cropping, text inside its box, turned and skewed pictures, opacity and colour down the tree.

#include "FrameTesting.h"
#include "TestFonts.h"

#include "stage/nodes/ColorLayer.h"
#include "stage/nodes/Label.h"
#include "stage/nodes/Sprite.h"

#include <gtest/gtest.h>

namespace {

using stage::Color4B;
using stage::Vec2;
using testing_support::DrawingHost;
using testing_support::solidTexture;

const Color4B kRed{255, 0, 0, 255};
// What the frame shows wherever nothing was drawn.
const Color4B kBlack{0, 0, 0, 255};

// Adds a sprite of one solid colour. With the sprite's default anchor, the position is where its
// bottom-left corner goes, which the pixel sums in these tests rely on. The parent owns the
// sprite, and the returned pointer is for further changes.
stage::Sprite* addSprite(stage::Node& parent, int width, int height, Color4B colour, Vec2 position) {
    stage::Sprite* sprite = stage::Sprite::createWithTexture(solidTexture(width, height, colour).get());
    sprite->setPosition(position);
    parent.addChild(sprite);
    return sprite;
}

TEST(Render, SpriteOfAKnownColourLandsAtItsPlace) {
    DrawingHost drawing; // 320 x 480 frame, same design size
    addSprite(*drawing.scene, 20, 10, kRed, Vec2(100, 50));
    const stage::FrameBuffer frame = drawing.frame();
    ASSERT_EQ(frame.width(), 320);
    ASSERT_EQ(frame.height(), 480);
    // Design y 50..60 is rows 420..429 counted from the top.
    EXPECT_EQ(frame.pixel(100, 429), kRed);
    // The sprite fills columns 100 to 119. This and the check above take opposite corners, and the
    // four below sit one pixel outside each side, so a shift by a single pixel in any direction
    // fails.
    EXPECT_EQ(frame.pixel(119, 420), kRed);
    EXPECT_EQ(frame.pixel(99, 425), kBlack);
    EXPECT_EQ(frame.pixel(120, 425), kBlack);
    EXPECT_EQ(frame.pixel(110, 419), kBlack);
    EXPECT_EQ(frame.pixel(110, 430), kBlack);
}

TEST(Render, FitPoliciesScaleAndCropTheDesignArea) {
    struct Row {
        float frameWidth, frameHeight;
        stage::ResolutionPolicy policy;
        float left, bottom, scaleX, scaleY; // where the design area lands, in pixels from the bottom left
    };
    using stage::ResolutionPolicy;
    // No border takes the larger of the two scales and centres what sticks out. For 800 x 1280 the
    // scales are 2.5 and 8/3; at 8/3 the 320 points become 853.3 pixels, 53.3 too many, so the
    // left edge lands at -80/3. For 800 x 1120 the width decides: 480 * 2.5 is 1200, 80 too many,
    // so the bottom lands at -40. Exact fit scales each axis by itself and crops nothing.
    const Row rows[] = {
        {320, 480, ResolutionPolicy::NoBorder, 0, 0, 1, 1},
        {480, 640, ResolutionPolicy::ExactFit, 0, 0, 1.5f, 640.0f / 480},
        {800, 1280, ResolutionPolicy::NoBorder, -80.0f / 3, 0, 8.0f / 3, 8.0f / 3},
        {800, 1120, ResolutionPolicy::NoBorder, 0, -40, 2.5f, 2.5f},
        {480, 800, ResolutionPolicy::NoBorder, -80.0f / 3, 0, 5.0f / 3, 5.0f / 3},
    };
    for (const Row& row : rows) {
        DrawingHost drawing({{row.frameWidth, row.frameHeight}, {320, 480}, row.policy});
        addSprite(*drawing.scene, 20, 20, kRed, Vec2(20, 20)); // design box 20..40 each way
        const stage::FrameBuffer frame = drawing.frame();
        ASSERT_EQ(frame.width(), static_cast<int>(row.frameWidth));
        const float left = row.left + 20 * row.scaleX, right = row.left + 40 * row.scaleX;
        // The rows' bottom edge counts upwards while frame rows count downwards, hence the
        // subtraction, and top is the smaller number. For 800 x 1280 the box covers columns 26.7
        // to 80 and rows 1173.3 to 1226.7.
        const float top = row.frameHeight - (row.bottom + 40 * row.scaleY);
        const float bottom = row.frameHeight - (row.bottom + 20 * row.scaleY);
        const int middleX = static_cast<int>((left + right) / 2),
                  middleY = static_cast<int>((top + bottom) / 2);
        SCOPED_TRACE(testing::Message() << row.frameWidth << "x" << row.frameHeight);
        EXPECT_EQ(frame.pixel(middleX, middleY), kRed);
        // Edges can fall inside a pixel, as at 26.7, so the probes keep a pixel or two away from
        // them: column 27 must be red and column 24 black.
        EXPECT_EQ(frame.pixel(static_cast<int>(left) + 1, middleY), kRed);
        EXPECT_EQ(frame.pixel(static_cast<int>(right) - 2, middleY), kRed);
        EXPECT_EQ(frame.pixel(static_cast<int>(left) - 2, middleY), kBlack);
        EXPECT_EQ(frame.pixel(static_cast<int>(right) + 2, middleY), kBlack);
        EXPECT_EQ(frame.pixel(middleX, static_cast<int>(top) - 2), kBlack);
        EXPECT_EQ(frame.pixel(middleX, static_cast<int>(bottom) + 2), kBlack);
    }
}

TEST(Render, NoBorderAt480x800CropsTheDesignAreasSides) {
    DrawingHost drawing({{480, 800}, {320, 480}, stage::ResolutionPolicy::NoBorder});
    // Strips along the design area's left and right edges, 40 points wide; the scale is 5/3 and the
    // first and last 16 points fall outside the frame.
    addSprite(*drawing.scene, 40, 480, kRed, Vec2(0, 0));
    // The right strip starts at 280 * 5/3 - 80/3 = 440 pixels, which is why column 441 is blue and
    // 437 still black.
    addSprite(*drawing.scene, 40, 480, Color4B(0, 0, 255, 255), Vec2(280, 0));
    const stage::FrameBuffer frame = drawing.frame();
    ASSERT_EQ(frame.width(), 480);
    ASSERT_EQ(frame.height(), 800);
    EXPECT_EQ(frame.pixel(0, 400), kRed) << "the strip's inner 24 points show at the frame's edge";
    // The left strip ends at 40 * 5/3 - 80/3 = 40 pixels, so column 38 is inside it and column 42
    // is past it.
    EXPECT_EQ(frame.pixel(38, 400), kRed);
    EXPECT_EQ(frame.pixel(42, 400), kBlack);
    EXPECT_EQ(frame.pixel(479, 400), Color4B(0, 0, 255, 255));
    EXPECT_EQ(frame.pixel(441, 400), Color4B(0, 0, 255, 255));
    EXPECT_EQ(frame.pixel(437, 400), kBlack);
    EXPECT_EQ(frame.pixel(0, 0), kRed) << "no crop top and bottom: the height fits exactly";
    EXPECT_EQ(frame.pixel(0, 799), kRed);
}

TEST(Render, LabelInkStaysInsideItsBox) {
    DrawingHost drawing;
    stage::LabelStyle style;
    style.fontFile = testing_support::labelFontPath();
    style.fontSize = 18;
    // With fixed dimensions the text wraps and is centred inside this box, and the content size
    // stays 120 x 60 however much room the words take.
    style.dimensions = stage::Size(120, 60);
    style.horizontal = stage::TextAlignment::Center;
    style.vertical = stage::VerticalTextAlignment::Center;
    stage::Label* label = stage::Label::create("Привет, Élodie! Ça va très bien", style);
    label->setPosition(100, 200);
    drawing.scene->addChild(label);
    const stage::FrameBuffer frame = drawing.frame();
    // The box covers columns 100..219 and rows 480-260 = 220 .. 279.
    int inside = 0, outside = 0;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            // Only pixels at least half bright count as ink, so the faint fringe of smoothed glyph
            // edges is ignored on either side.
            if (frame.pixel(x, y).r < 128) continue;
            const bool inBox = x >= 100 && x < 220 && y >= 220 && y < 280;
            (inBox ? inside : outside) += 1;
        }
    }
    // A label that drew nothing would pass the check for ink outside the box, so a fair amount
    // inside is required as well.
    EXPECT_GT(inside, 200) << "the text wrapped into the box and shows";
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(label->contentSize(), stage::Size(120, 60));
}

TEST(Render, TurnedAndSkewedPicturesCoverTheirTransformedShape) {
    DrawingHost drawing;
    // 40 wide, 20 high, turned a quarter about its centre at (80, 380): 20 wide, 40 high.
    stage::Sprite* turned = addSprite(*drawing.scene, 40, 20, kRed, Vec2(80, 380));
    // Moving the anchor to the middle makes (80, 380) the centre of the picture, and the turn goes
    // about that point.
    turned->setAnchorPoint(Vec2(0.5f, 0.5f));
    turned->setRotation(90);
    // A 20-point square leaning right by 45 degrees: its top edge shifted 20 points.
    stage::Sprite* skewed = addSprite(*drawing.scene, 20, 20, kRed, Vec2(200, 100));
    // Each row moves right by its height above the bottom edge, as the tangent of 45 degrees is 1.
    // Near y 118 the square covers about 218 to 238, so 237 is red and 203 black; near y 101 it
    // covers about 201 to 221, so 202 is red and 222 black.
    skewed->setSkew(45, 0);
    const stage::FrameBuffer frame = drawing.frame();
    // Takes a design point, counted from the bottom, to its frame row: y 101 is row 378. This
    // works without scaling because the default host draws one pixel per point.
    auto at = [&](float x, float y) {
        return frame.pixel(static_cast<int>(x), 480 - 1 - static_cast<int>(y));
    };
    // Unturned, the picture would cover 60 to 100 across and 370 to 390 up, so each of these four
    // checks would come out the other way.
    EXPECT_EQ(at(80, 380 + 15), kRed);
    EXPECT_EQ(at(80, 380 - 15), kRed);
    EXPECT_EQ(at(80 + 15, 380), kBlack);
    EXPECT_EQ(at(80 - 15, 380), kBlack);

    EXPECT_EQ(at(202, 101), kRed);
    EXPECT_EQ(at(237, 118), kRed) << "the top right corner has moved right";
    EXPECT_EQ(at(203, 118), kBlack) << "the top left corner has moved away";
    EXPECT_EQ(at(222, 101), kBlack);
}

TEST(Render, OpacityAndColourCombineDownCascadingParents) {
    DrawingHost drawing;
    stage::Node* group = stage::Node::create();
    group->setCascadesOpacity(true);
    group->setCascadesColor(true);
    group->setOpacity(128);
    group->setColor({255, 0, 255});
    drawing.scene->addChild(group);
    stage::Sprite* half = addSprite(*group, 10, 10, Color4B(255, 255, 255, 255), Vec2(10, 10));
    stage::Sprite* quarter = addSprite(*group, 10, 10, Color4B(255, 255, 255, 255), Vec2(30, 10));
    quarter->setOpacity(128);
    // Its opacity of 0 must not reach the child, which is therefore expected fully white below.
    stage::Node* plain = stage::Node::create(); // does not cascade
    plain->setOpacity(0);
    drawing.scene->addChild(plain);
    addSprite(*plain, 10, 10, Color4B(255, 255, 255, 255), Vec2(50, 10));

    const stage::FrameBuffer frame = drawing.frame();
    // The sprites cover y 10 to 20, which is rows 460 to 469. On black, the group's 128 alone
    // leaves white at 128, and together with the sprite's own 128 it leaves 128 * 128 / 255, about
    // 64.
    const Color4B halfSeen = frame.pixel(15, 465), quarterSeen = frame.pixel(35, 465);
    EXPECT_NEAR(halfSeen.r, 128, 2);
    EXPECT_EQ(halfSeen.g, 0) << "the parent's colour tints the child";
    EXPECT_NEAR(halfSeen.b, 128, 2);
    EXPECT_NEAR(quarterSeen.r, 64, 2);
    EXPECT_EQ(frame.pixel(55, 465), Color4B(255, 255, 255, 255));
    // The sprite's own opacity was never set, so the 128 comes from the group alone.
    EXPECT_EQ(half->displayedOpacity(), 128);
}

TEST(Render, ColourLayerFillsItsSizeWithItsColourAndOpacity) {
    DrawingHost drawing;
    drawing.scene->addChild(stage::ColorLayer::create(Color4B(255, 255, 255, 255)));
    stage::ColorLayer* veil = stage::ColorLayer::create(Color4B(0, 0, 255, 128), stage::Size(100, 100));
    // Added later with the same z order, so it is drawn over the white layer. At opacity 128 about
    // half of the white shows through: red falls to about 127, while blue stays 255 because both
    // layers have it in full.
    drawing.scene->addChild(veil);
    const stage::FrameBuffer frame = drawing.frame();
    const Color4B under = frame.pixel(50, 430);
    EXPECT_NEAR(under.r, 127, 2);
    EXPECT_EQ(under.b, 255);
    EXPECT_EQ(frame.pixel(150, 430), Color4B(255, 255, 255, 255));
}

} // namespace
