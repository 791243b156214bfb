// When frames are drawn: only after something visible changed, through a fade's colour while it runs.

#include "FrameTesting.h"

#include "stage/IntervalActions.h"
#include "stage/ParticleEmitter.h"
#include "stage/Sprite.h"
#include "stage/TransitionFade.h"

#include <gtest/gtest.h>

namespace {

using stage::Color4B;
using stage::Vec2;
using testing_support::DrawingHost;
using testing_support::solidTexture;

TEST(FrameScheduling, AnIdleFrameDrawsNothingAndTellsTheHostSo) {
    DrawingHost drawing;
    stage::Sprite* sprite = stage::Sprite::createWithTexture(solidTexture(10, 10, {255, 0, 0, 255}).get());
    drawing.scene->addChild(sprite);
    drawing.host.advanceFrame();
    const unsigned long drawn = drawing.renderer->framesDrawn();
    const int calls = drawing.renderer->drawCalls();

    for (int i = 0; i < 30; ++i)
        EXPECT_FALSE(drawing.host.advanceFrame());
    EXPECT_EQ(drawing.renderer->framesDrawn(), drawn);
    EXPECT_EQ(drawing.renderer->drawCalls(), calls);

    sprite->setPosition(5, 5);
    EXPECT_TRUE(drawing.host.advanceFrame());
    EXPECT_EQ(drawing.renderer->framesDrawn(), drawn + 1);

    sprite->runAction(stage::MoveBy::create(0.5f, Vec2(50, 0)));
    drawing.host.advanceSeconds(0.5);
    EXPECT_EQ(drawing.renderer->framesDrawn(), drawn + 1 + 30) << "each frame of the move is drawn";
    drawing.host.advanceFrame(); // the frame in which the move is seen to be over
    EXPECT_FALSE(drawing.host.advanceFrame());
}

TEST(FrameScheduling, LivingParticlesKeepFramesComingUntilTheLastOneDies) {
    DrawingHost drawing;
    stage::ParticleOptions options;
    options.life = 0.5f;
    options.lifeVariance = 0;
    stage::ParticleEmitter* emitter = stage::ParticleEmitter::create(options);
    emitter->setPosition(160, 240);
    drawing.scene->addChild(emitter);
    drawing.host.advanceSeconds(0.3);
    EXPECT_GT(emitter->particleCount(), 3u);
    EXPECT_TRUE(drawing.host.advanceFrame());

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
    drawing.host.advanceSeconds(0.25);
    const Color4B quarter = drawing.renderer->frameBuffer().pixel(160, 240);
    EXPECT_EQ(quarter.r, 255);
    EXPECT_NEAR(quarter.g, 128, 12) << "half way into the white";
    drawing.host.advanceSeconds(0.25);
    EXPECT_GE(drawing.renderer->frameBuffer().pixel(160, 240).g, 235) << "all but white at the middle";
    drawing.host.advanceSeconds(0.6);
    EXPECT_EQ(drawing.renderer->frameBuffer().pixel(160, 240), Color4B(0, 0, 255, 255));
}

} // namespace
