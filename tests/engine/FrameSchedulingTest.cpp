// When frames are drawn: only after something visible changed, through a fade's colour while it runs.

#include "FrameTesting.h"
#include "TestFonts.h"

#include "stage/actions/IntervalActions.h"
#include "stage/layout/AnimationManager.h"
#include "stage/nodes/Label.h"
#include "stage/nodes/ParticleEmitter.h"
#include "stage/nodes/Sprite.h"
#include "stage/scene/GraphicsView.h"
#include "stage/scene/TransitionFade.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using stage::Color4B;
using stage::Vec2;
using testing_support::DrawingHost;
using testing_support::pixelsOf;
using testing_support::solidTexture;

TEST(FrameScheduling, AnIdleFrameDrawsNothingAndTellsTheHostSo) {
    DrawingHost drawing;
    stage::Sprite* sprite = stage::Sprite::createWithTexture(solidTexture(10, 10, {255, 0, 0, 255}).get());
    drawing.scene->addChild(sprite);
    drawing.host.advanceFrame();
    // Taken after the first frame with the sprite, so the counts below start from a picture that
    // is already up to date.
    const unsigned long drawn = drawing.renderer->framesDrawn();
    const int calls = drawing.renderer->drawCalls();

    // The return value and both counters have to agree: a frame may not be redrawn and merely
    // reported as idle.
    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(drawing.host.advanceFrame());
    EXPECT_EQ(drawing.renderer->framesDrawn(), drawn);
    EXPECT_EQ(drawing.renderer->drawCalls(), calls);

    sprite->setPosition(5, 5);
    EXPECT_TRUE(drawing.host.advanceFrame());
    EXPECT_EQ(drawing.renderer->framesDrawn(), drawn + 1);

    sprite->runAction(stage::MoveBy::create(0.5f, Vec2(50, 0)));
    drawing.host.advanceSeconds(0.5);
    // One frame for setPosition and 30 for half a second of movement, at 60 frames a second.
    EXPECT_EQ(drawing.renderer->framesDrawn(), drawn + 1 + 30) << "each frame of the move is drawn";
    drawing.host.advanceFrame(); // the frame in which the move is seen to be over
    EXPECT_FALSE(drawing.host.advanceFrame());
}

// What a change can touch: a red square with a blue one over its right half, and a label.
struct ShownThings {
    stage::Scene& scene;
    stage::Sprite& red;
    stage::Label& label;
};

struct VisibleChange {
    const char* what;
    std::function<void(ShownThings&)> change;
    /// Done and drawn before the idle frame that comes ahead of the change. Default nothing.
    std::function<void(ShownThings&)> before = [](ShownThings&) {};
};

stage::Scene* sceneOfColour(stage::Color4B colour) {
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(stage::Sprite::createWithTexture(solidTexture(320, 480, colour).get()));
    return scene;
}

// Moves the red square 120 points to the right over a second.
stage::Timeline slideOf(stage::Node& node) {
    // The track holds absolute positions, so the node's place is read when the timeline is built:
    // for a node at (100, 100) the keys are (100, 100) at 0 and (220, 100) at 1.
    const stage::Vec2 from = node.position();
    stage::PropertyTrack track{stage::AnimatedProperty::Position,
                               {{0, {from.x, from.y}}, {1, {from.x + 120, from.y}}}};
    return {"Slide", 1, "", {}, {{&node, {track}}}};
}

std::vector<VisibleChange> visibleChanges() {
    const Color4B green{0, 255, 0, 255};
    return {
        {"position", [](ShownThings& s) { s.red.setPosition(200, 300); }},
        {"scale", [](ShownThings& s) { s.red.setScale(2); }},
        {"rotation", [](ShownThings& s) { s.red.setRotation(45); }},
        {"visibility", [](ShownThings& s) { s.red.setVisible(false); }},
        {"opacity", [](ShownThings& s) { s.red.setOpacity(64); }},
        {"colour", [](ShownThings& s) { s.red.setColor(stage::Color3B::Black); }},
        {"texture", [=](ShownThings& s) { s.red.setTexture(solidTexture(40, 40, green).get()); }},
        {"label text", [](ShownThings& s) { s.label.setString("B"); }},
        {"child added",
         [=](ShownThings& s) {
             s.scene.addChild(stage::Sprite::createWithTexture(solidTexture(30, 30, green).get()));
         }},
        {"child removed", [](ShownThings& s) { s.red.removeFromParent(); }},
        {"z-order", [](ShownThings& s) { s.red.setZOrder(1); }},
        {"action started", [](ShownThings& s) { s.red.runAction(stage::MoveBy::create(1, Vec2(120, 0))); }},
        {"timeline started",
         [](ShownThings& s) {
             stage::AnimationManager* animations =
                 stage::AnimationManager::create(&s.scene, {slideOf(s.red)});
             s.scene.setUserObject(animations);
             animations->runTimeline("Slide");
         }},
        {"scene pushed", [=](ShownThings&) { stage::Director::shared().pushScene(sceneOfColour(green)); }},
        {"scene popped", [](ShownThings&) { stage::Director::shared().popScene(); },
         [=](ShownThings&) { stage::Director::shared().pushScene(sceneOfColour(green)); }},
        {"frame size", [](ShownThings&) { stage::GraphicsView::shared().setFrameSize(640, 960); }},
    };
}

/// A red square with a blue one over its right half, and a label, drawn once after `row.before`.
ShownThings showThings(DrawingHost& drawing, const VisibleChange& row) {
    stage::Sprite* red = stage::Sprite::createWithTexture(solidTexture(40, 40, {255, 0, 0, 255}).get());
    red->setPosition(100, 100);
    stage::Sprite* blue = stage::Sprite::createWithTexture(solidTexture(40, 40, {0, 0, 255, 255}).get());
    blue->setPosition(120, 100);
    stage::LabelStyle style;
    style.fontFile = testing_support::labelFontPath();
    style.fontSize = 24;
    stage::Label* label = stage::Label::create("A", style);
    label->setPosition(20, 400);
    drawing.scene->addChild(red);
    drawing.scene->addChild(blue);
    drawing.scene->addChild(label);
    ShownThings shown{*drawing.scene, *red, *label};
    row.before(shown);
    drawing.host.advanceFrame();
    return shown;
}

TEST(FrameScheduling, EveryKindOfVisibleChangeIsDrawnInTheNextFrame) {
    for (const VisibleChange& row : visibleChanges()) {
        SCOPED_TRACE(row.what);
        DrawingHost drawing;
        ShownThings shown = showThings(drawing, row);

        const std::vector<std::uint32_t> picture = pixelsOf(drawing.renderer->frameBuffer());
        const unsigned long drawn = drawing.renderer->framesDrawn();
        ASSERT_FALSE(drawing.host.advanceFrame()) << "nothing has changed yet";
        row.change(shown);
        EXPECT_TRUE(drawing.host.advanceFrame());
        EXPECT_EQ(drawing.renderer->framesDrawn(), drawn + 1);
        EXPECT_NE(pixelsOf(drawing.renderer->frameBuffer()), picture) << "the change shows";
    }
}

TEST(FrameScheduling, PaintingOnlyWhatChangedGivesTheFrameAWholeRepaintGives) {
    for (const VisibleChange& row : visibleChanges()) {
        SCOPED_TRACE(row.what);
        DrawingHost drawing;
        ShownThings shown = showThings(drawing, row);
        row.change(shown);
        drawing.host.advanceFrame();
        drawing.host.advanceFrame(); // an action or timeline moves on: a second change over the first
        const std::vector<std::uint32_t> painted = pixelsOf(drawing.renderer->frameBuffer());

        drawing.renderer->repaintWhole();
        stage::Director::markChanged();
        stage::Director::shared().mainLoop(0); // the same frame again, nothing moved
        EXPECT_EQ(pixelsOf(drawing.renderer->frameBuffer()), painted);
    }
}

/// A host's copy of the frame brought up to date by the areas painted since its last update, as a host
/// copies them; a frame of another size is copied whole.
void updateHostCopy(std::vector<std::uint32_t>& copy, stage::SoftwareRenderer& renderer) {
    const stage::FrameBuffer frame = renderer.frameBuffer();
    const std::vector<stage::FrameArea> areas = renderer.takeChangedAreas();
    if (copy.size() != static_cast<std::size_t>(frame.width()) * frame.height()) {
        copy = pixelsOf(frame);
        return;
    }
    for (const stage::FrameArea& area : areas)
        for (int y = area.top; y < area.bottom; ++y)
            std::memcpy(copy.data() + static_cast<std::size_t>(y) * frame.width() + area.left,
                        frame.row(y) + area.left, sizeof(std::uint32_t) * (area.right - area.left));
}

TEST(FrameScheduling, AHostCopyingOnlyTheChangedAreasShowsTheFrame) {
    for (const VisibleChange& row : visibleChanges()) {
        SCOPED_TRACE(row.what);
        DrawingHost drawing;
        std::vector<std::uint32_t> copy;
        ShownThings shown = showThings(drawing, row);
        updateHostCopy(copy, *drawing.renderer);
        row.change(shown);
        for (int frame = 0; frame < 3; ++frame) {
            drawing.host.advanceFrame();
            if (frame != 1) updateHostCopy(copy, *drawing.renderer); // a host may skip a frame's copy
        }
        EXPECT_EQ(copy, pixelsOf(drawing.renderer->frameBuffer()));
    }
}

TEST(FrameScheduling, LivingParticlesKeepFramesComingUntilTheLastOneDies) {
    DrawingHost drawing;
    stage::ParticleOptions options;
    options.life = 0.5f;
    // With no variance each particle lives 0.5 s, which the waits below are built on.
    options.lifeVariance = 0;
    stage::ParticleEmitter* emitter = stage::ParticleEmitter::create(options);
    emitter->setPosition(160, 240);
    drawing.scene->addChild(emitter);
    drawing.host.advanceSeconds(0.3);
    EXPECT_GT(emitter->particleCount(), 3u);
    EXPECT_TRUE(drawing.host.advanceFrame());

    // The youngest particle is born no later than this. After 0.4 s it is still within its 0.5 s
    // of life; the further 0.3 s takes it well past that.
    emitter->stop();
    drawing.host.advanceSeconds(0.4);
    EXPECT_TRUE(drawing.host.advanceFrame()) << "stopped, but some still alive";
    drawing.host.advanceSeconds(0.3);
    EXPECT_EQ(emitter->particleCount(), 0u);
    drawing.host.advanceFrame();
    EXPECT_FALSE(drawing.host.advanceFrame());
}

TEST(FrameScheduling, AFadeDrawsThroughItsColour) {
    DrawingHost drawing;
    drawing.scene->addChild(stage::Sprite::createWithTexture(solidTexture(320, 480, {255, 0, 0, 255}).get()));
    drawing.host.advanceFrame();
    EXPECT_EQ(drawing.renderer->frameBuffer().pixel(160, 240), Color4B(255, 0, 0, 255));

    stage::Scene* next = stage::Scene::create();
    next->addChild(stage::Sprite::createWithTexture(solidTexture(320, 480, {0, 0, 255, 255}).get()));
    stage::Director::shared().replaceScene(stage::TransitionFade::create(1.0f, next, {255, 255, 255}));
    // The fade takes 1 s, half to reach white and half to leave it. At 0.25 s green is about 255 /
    // 2 = 128, while red is 255 in both colours. One frame moves green by 255 / 30 = 8.5, so the
    // margin of 12 forgives one frame.
    drawing.host.advanceSeconds(0.25);
    const Color4B quarter = drawing.renderer->frameBuffer().pixel(160, 240);
    EXPECT_EQ(quarter.r, 255);
    EXPECT_NEAR(quarter.g, 128, 12) << "half way into the white";
    drawing.host.advanceSeconds(0.25);
    EXPECT_GE(drawing.renderer->frameBuffer().pixel(160, 240).g, 235) << "all but white at the middle";
    // 0.25 + 0.25 + 0.6 = 1.1 s, past the end of the fade, so the pixel has to be exactly the new
    // scene's blue.
    drawing.host.advanceSeconds(0.6);
    EXPECT_EQ(drawing.renderer->frameBuffer().pixel(160, 240), Color4B(0, 0, 255, 255));
}

} // namespace
