// The visual nodes' own behaviour: sizes at each content scale, when a label makes its picture, how
// menus and buttons answer touches, and the particle emitter's start, stop and reset.

#include "FrameTesting.h"
#include "TestFonts.h"
#include "TestPaths.h"

#include "stage/io/FileUtils.h"
#include "stage/nodes/ControlButton.h"
#include "stage/nodes/Label.h"
#include "stage/nodes/Menu.h"
#include "stage/nodes/MenuItemImage.h"
#include "stage/nodes/ParticleEmitter.h"
#include "stage/nodes/Sprite.h"
#include "stage/render/TextureCache.h"

#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

namespace {

using stage::Size;
using stage::Vec2;

// The fill is opaque grey, so the pictures are visible when drawn. A failed ASSERT leaves only
// this helper.
void writePng(const std::string& path, int width, int height) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(pixels, nullptr, 0xFF808080);
    ASSERT_EQ(IMG_SavePNG(pixels, path.c_str()), 0);
    SDL_FreeSurface(pixels);
}

// Gives each test a resource folder of its own with pictures of known size. The texture cache and
// the resource root are process-wide, so both are set up before and put back after.
class ArtFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // The cache is emptied so that no texture read earlier, from another folder but under the
        // same name, can be used here.
        stage::TextureCache::shared().removeAll();
        stage::FileUtils::shared().setResourceRoot(scratch.path());
        writePng(scratch.path() + "Default.png", 320, 480);
        writePng(scratch.path() + "Default@2x.png", 640, 960);
        writePng(scratch.path() + "picture.jpg.png", 300, 200);
        writePng(scratch.path() + "normal.png", 40, 20);
        writePng(scratch.path() + "pressed.png", 40, 20);
    }
    void TearDown() override {
        stage::TextureCache::shared().removeAll();
        // The scratch folder belongs to the fixture and goes with it, so the root must not keep
        // pointing there.
        stage::FileUtils::shared().setResourceRoot(testing_support::resourcesPath());
    }
    testing_support::ScratchFolder scratch;
};

TEST_F(ArtFolder, SpriteSizeIsPixelsOverTheContentScale) {
    struct Row {
        const char* file;
        float factor;
        Size expected;
    };
    const Row rows[] = {
        {"Default.png", 1, {320, 480}},
        {"Default.png", 2, {320, 480}}, // read from Default@2x.png
        {"picture.jpg.png", 2, {150, 100}},
    };
    for (const Row& row : rows) {
        // The scale belongs to the host's setup, so each row builds its own host before the sprite
        // is created.
        stage::TestHost host({{320, 480}, {320, 480}, stage::ResolutionPolicy::ExactFit, row.factor});
        stage::Sprite* sprite = stage::Sprite::create(row.file);
        ASSERT_NE(sprite, nullptr) << row.file;
        // At scale 2 the 640 by 960 pixels of the doubled file give 320 by 480. The other picture
        // has no doubled file, so its own 300 by 200 pixels are halved to 150 by 100.
        EXPECT_EQ(sprite->contentSize(), row.expected) << row.file << " at " << row.factor;
    }
}

TEST_F(ArtFolder, ReplacingATextureResizesTheSpriteAndAMissingFileGivesNone) {
    stage::TestHost host;
    stage::Sprite* sprite = stage::Sprite::create("normal.png");
    sprite->setTexture(testing_support::solidTexture(7, 9, {1, 2, 3, 255}).get());
    // The scale is 1 here, so the new size equals the texture's 7 by 9 pixels.
    EXPECT_EQ(sprite->contentSize(), Size(7, 9));
    EXPECT_EQ(stage::Sprite::create("absent.png"), nullptr);
}

TEST_F(ArtFolder, MenuItemShowsItsSelectedPictureWhilePressedAndCallsOnReleaseInside) {
    testing_support::DrawingHost drawing;
    int calls = 0;
    stage::MenuItemImage* item =
        stage::MenuItemImage::create("normal.png", "pressed.png", "", [&](stage::Node*) { ++calls; });
    ASSERT_NE(item, nullptr);
    item->setPosition(100, 100); // centred: covers 80..120 x 90..110
    stage::Menu* menu = stage::Menu::create();
    menu->addChild(item);
    drawing.scene->addChild(menu);
    drawing.host.advanceFrame();

    drawing.host.touchDown(Vec2(90, 95));
    EXPECT_TRUE(item->isSelected());
    drawing.host.touchMove(Vec2(200, 200));
    EXPECT_FALSE(item->isSelected()) << "the finger slid off";
    // The press began on the item, but the release is what counts, and it lies outside.
    drawing.host.touchUp(Vec2(200, 200));
    EXPECT_EQ(calls, 0);

    // This is one unit inside the item's corner at 120, 110. The next tap, at x 121, is one unit
    // past its right edge.
    drawing.host.tap(Vec2(119, 109));
    EXPECT_EQ(calls, 1);
    drawing.host.tap(Vec2(121, 100));
    EXPECT_EQ(calls, 1) << "outside the item";

    item->setEnabled(false);
    drawing.host.tap(Vec2(100, 100));
    EXPECT_EQ(calls, 1) << "a disabled item takes no press";
}

// A layer that claims every touch at the priority just after menus.
class Catcher : public stage::Layer {
  public:
    static Catcher* create() {
        auto* layer = new Catcher();
        layer->autorelease();
        layer->enableTouches(-127, true);
        return layer;
    }
    // Returning true claims the touch. The counter therefore shows how many touches got past the
    // menu.
    bool onTouchBegan(const stage::Touch&) override {
        ++began;
        return true;
    }
    int began = 0;
};

TEST_F(ArtFolder, MenusTakeTouchesOnTheirItemsAheadOfOtherLayers) {
    testing_support::DrawingHost drawing;
    int calls = 0;
    Catcher* catcher = Catcher::create();
    drawing.scene->addChild(catcher, 5); // on top of the menu, yet asked after it
    stage::Menu* menu = stage::Menu::create();
    stage::MenuItemImage* item =
        stage::MenuItemImage::create("normal.png", "", "", [&](stage::Node*) { ++calls; });
    item->setPosition(100, 100);
    menu->addChild(item);
    drawing.scene->addChild(menu);
    drawing.host.advanceFrame();

    // The item lies under this tap, so the menu claims it and the catcher, though drawn on top, is
    // not asked.
    drawing.host.tap(Vec2(100, 100));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(catcher->began, 0);
    drawing.host.tap(Vec2(10, 10));
    EXPECT_EQ(catcher->began, 1) << "a touch off every item goes on to the layers behind";
}

TEST_F(ArtFolder, ControlButtonReportsItsEventsAndShowsEachStatesTitleAndBackground) {
    testing_support::DrawingHost drawing;
    stage::LabelStyle style;
    style.fontFile = testing_support::labelFontPath();
    stage::ControlButton* button = stage::ControlButton::create("Play", style);
    button->setTitleForState("Go!", stage::ControlState::Highlighted);
    // This picture is 40 by 20 pixels, so the preferred size of 80 by 40 set next stretches it by
    // 2.
    button->setBackgroundForState(stage::Sprite::create("normal.png"), stage::ControlState::Normal);
    button->setPreferredSize(Size(80, 40));
    // The anchor is set before any change of state, so the check further down shows that switching
    // titles leaves it alone.
    button->titleLabel()->setAnchorPoint(Vec2(0.5f, 0.52f));
    button->setTitleColorForState({255, 0, 0}, stage::ControlState::Highlighted);
    button->setPosition(160, 240); // covers 120..200 x 220..260
    std::vector<stage::ControlEvent> events;
    // All five events report into one list, which makes their order testable as well as their
    // number. The handlers hold references to locals, so they may run only within this test.
    for (auto event : {stage::ControlEvent::TouchDown, stage::ControlEvent::TouchDragExit,
                       stage::ControlEvent::TouchDragEnter, stage::ControlEvent::TouchUpInside,
                       stage::ControlEvent::TouchUpOutside}) {
        button->addHandler(event, [&](stage::Node* sender, stage::ControlEvent seen) {
            EXPECT_EQ(sender, button);
            events.push_back(seen);
        });
    }
    drawing.scene->addChild(button);
    drawing.host.advanceFrame();
    EXPECT_EQ(button->contentSize(), Size(80, 40));
    EXPECT_EQ(button->backgroundForState(stage::ControlState::Normal)->scaleX(), 2.0f) << "stretched to 80";

    drawing.host.touchDown(Vec2(130, 230));
    // The press switches to the highlighted title and colour together.
    EXPECT_EQ(button->titleLabel()->string(), "Go!");
    EXPECT_EQ(button->titleLabel()->color(), (stage::Color3B{255, 0, 0}));
    // Leaving the button and coming back gives one exit and one enter. The release is then inside,
    // so the press counts in spite of the detour.
    drawing.host.touchMove(Vec2(10, 10));
    drawing.host.touchMove(Vec2(150, 250));
    drawing.host.touchUp(Vec2(150, 250));
    EXPECT_EQ(button->titleLabel()->string(), "Play");
    // No colour was set for the normal state, so the title returns to white.
    EXPECT_EQ(button->titleLabel()->color(), stage::Color3B::White);
    button->setSelected(true);
    EXPECT_EQ(button->state(), stage::ControlState::Selected);
    EXPECT_EQ(button->titleLabel()->string(), "Play") << "no selected title: the normal one";
    EXPECT_EQ(button->titleLabel()->anchorPoint(), Vec2(0.5f, 0.52f)) << "the game's anchor is kept";
    drawing.host.touchDown(Vec2(130, 230));
    // The finger goes up outside without a move before it, so the second press ends in
    // TouchUpOutside with no TouchDragExit.
    drawing.host.touchUp(Vec2(300, 30));
    using E = stage::ControlEvent;
    EXPECT_EQ(events, (std::vector<E>{E::TouchDown, E::TouchDragExit, E::TouchDragEnter, E::TouchUpInside,
                                      E::TouchDown, E::TouchUpOutside}));

    button->setEnabled(false);
    // Clearing the list removes the six earlier events, so anything found below comes from the
    // disabled button.
    events.clear();
    drawing.host.tap(Vec2(160, 240));
    EXPECT_TRUE(events.empty());
}

// Whether a new picture was made is read from the texture pointer: the same pointer means that the
// old one was kept.
TEST(Label, MakesItsPictureOnlyWhenTextFontSizeOrBoxChange) {
    stage::TestHost host;
    stage::LabelStyle style;
    style.fontFile = testing_support::labelFontPath();
    stage::Label* label = stage::Label::create("Уровень", style);
    stage::Texture* first = label->texture();
    ASSERT_NE(first, nullptr);
    // Setting the same text again is no change. Colour and opacity are applied when drawing, so
    // they need no new picture either.
    label->setString("Уровень");
    label->setColor({0, 255, 0});
    label->setOpacity(10);
    EXPECT_EQ(label->texture(), first) << "same text, new tint: no new picture";

    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    // Each entry changes one property and the entries build on one another. The box of 100 by 40
    // set by the third is still in force for the last check of the test.
    const Change changes[] = {
        {"text", [&] { label->setString("Niveau"); }},
        {"size", [&] { label->setFontSize(20); }},
        {"box", [&] { label->setDimensions(Size(100, 40)); }},
        {"font", [&] { label->setFontFile("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"); }},
    };
    for (const Change& change : changes) {
        const stage::Texture* before = label->texture();
        change.apply();
        EXPECT_NE(label->texture(), before) << change.what;
    }
    // With no text there is no picture at all, so the size can come only from the box.
    label->setString("");
    EXPECT_EQ(label->texture(), nullptr);
    EXPECT_EQ(label->contentSize(), Size(100, 40)) << "an empty label keeps its box";
}

TEST(ParticleEmitter, StartStopAndResetAsTheGameAsks) {
    testing_support::DrawingHost drawing;
    stage::ParticleOptions options;
    // The emitter waits for start(), so the first second passes without a particle.
    options.startsEmitting = false;
    options.maxParticles = 20;
    stage::ParticleEmitter* emitter = stage::ParticleEmitter::create(options);
    drawing.scene->addChild(emitter);
    drawing.host.advanceSeconds(1);
    EXPECT_EQ(emitter->particleCount(), 0u);

    emitter->start();
    // One second is long enough to reach the limit of 20, and emission beyond it adds nothing.
    drawing.host.advanceSeconds(1);
    EXPECT_EQ(emitter->particleCount(), 20u) << "capped at the most alive at once";
    // A reset removes the living particles at once but leaves the emitter running.
    emitter->reset();
    EXPECT_EQ(emitter->particleCount(), 0u);
    EXPECT_TRUE(emitter->isEmitting());
    // It is stopped before the clock moves again, so the 0.1 s that follow, six frames, bring no
    // new particles.
    emitter->stop();
    drawing.host.advanceSeconds(0.1);
    EXPECT_EQ(emitter->particleCount(), 0u);

    options.textureFile = "absent.png";
    // A texture that cannot be read makes create return null instead of an emitter without a
    // picture.
    EXPECT_EQ(stage::ParticleEmitter::create(options), nullptr);
}

} // namespace
