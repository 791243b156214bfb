// What the player sees of the letter board and the level-complete screen, drawn at both content scale
// factors: a fresh level, the frame of a wrong answer, and the level-complete screen with two stars.
// Set LEXIVIEW_SCREENSHOT_DIR to keep the frames as PNG files.

#include "PlayScreenFixture.h"

#include <stage/render/SoftwareRenderer.h>
#include <stage/scene/Director.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

using G = GameManager;

/// CAFÉ, with shipped French pictures: tiles 0..3 spell it (É is a two-byte letter), tile 4 is X.
constexpr const char* kWords = "café caféxyzbdghjkl banana.jpg grapes.jpg red-apple.jpg cherries.jpg\n"
                               "noël noëlxyzbcdfgh taxi.jpg police-car.jpg automobile.jpg racing-car.jpg\n";

struct Scale {
    float factor;
};

// Runs the play screen with a software renderer and judges it by counting pixels of a colour
// inside a node's rectangle. Rectangles are in design points, so the same test body serves both
// scale factors.
class PlayScreenLook : public testing_support::PlayScreenTest, public ::testing::WithParamInterface<Scale> {
  protected:
    void playDrawn() {
        const float s = GetParam().factor;
        stage::TestHostOptions options;
        // The frame grows with the scale, 320 x 480 at factor 1 and 640 x 960 at factor 2, so the
        // design area stays the same.
        options.frameSize = {320 * s, 480 * s};
        options.contentScaleFactor = s;
        play(kWords, 1, options, "fr");
        auto owned = std::make_unique<stage::SoftwareRenderer>();
        // The raw pointer is taken before ownership moves to the Director; it is good for as long
        // as the Director keeps this renderer.
        renderer = owned.get();
        stage::Director::shared().setFrameRenderer(std::move(owned));
    }

    // Each call moves the game on by one frame, whether or not the picture is kept on disk.
    stage::FrameBuffer frame(const std::string& name) {
        stage::Director::markChanged();
        host->advanceFrame();
        stage::FrameBuffer buffer = renderer->frameBuffer();
        if (const char* folder = std::getenv("LEXIVIEW_SCREENSHOT_DIR")) {
            // The file name takes a whole factor: 2 gives "@2x", while 1.5 would be cut to "@1x".
            const int factor = static_cast<int>(GetParam().factor);
            buffer.toImage().saveToFile(std::string(folder) + "/" + name + "@" + std::to_string(factor) +
                                        "x.png");
        }
        return buffer;
    }

    /// Pixels of the design-point rectangle (origin bottom left) that `wanted` accepts.
    int countPixels(const stage::FrameBuffer& buffer, stage::Rect points,
                    const std::function<bool(stage::Color4B)>& wanted) const {
        const float s = GetParam().factor;
        int count = 0;
        // Design points count upwards and buffer rows downwards, so y is flipped: at factor 2, y =
        // 0 reads row 959 of 960. The upper bounds are left out, so touching rectangles share no
        // pixels.
        for (int y = static_cast<int>(points.origin.y * s); y < static_cast<int>(points.maxY() * s); ++y)
            for (int x = static_cast<int>(points.origin.x * s); x < static_cast<int>(points.maxX() * s); ++x)
                if (wanted(buffer.pixel(x, buffer.height() - 1 - y))) ++count;
        return count;
    }

    /// The rectangle a node covers on screen, in design points.
    static stage::Rect onScreen(stage::Node* node) {
        const stage::Vec2 corner = node->convertToWorldSpace({0, 0});
        // The size is the node's own, unscaled, so the rectangle fits nodes drawn without scaling
        // or rotation.
        return {corner, node->contentSize()};
    }

    stage::SoftwareRenderer* renderer = nullptr;
};

bool white(stage::Color4B c) {
    return c.r > 235 && c.g > 235 && c.b > 235;
}
bool red(stage::Color4B c) {
    return c.r > 180 && c.g < 90 && c.b < 90;
}
bool gold(stage::Color4B c) {
    return c.r > 220 && c.g > 160 && c.b < 110;
}
bool dark(stage::Color4B c) {
    return c.r < 60 && c.g < 60 && c.b < 60;
}

TEST_P(PlayScreenLook, AFreshLevelAWrongAnswerAndTwoStars) {
    playDrawn();
    frame("game_fresh");

    placeTiles({0, 1, 2});
    stage::FrameBuffer placed = frame("game_letters");
    EXPECT_GT(countPixels(placed, onScreen(slot(0)), white), 20) << "a placed letter is white on its slot";
    // C, A and F are in place, so X fills the fourth slot and completes a wrong word.
    tapTile(4);
    ASSERT_TRUE(advanceUntilSound("sounds/wrong.mp3"));
    host->advanceSeconds(0.35);
    stage::FrameBuffer wrong = frame("game_wrong");
    int redLetters = 0;
    for (int i = 0; i < 3; ++i)
        redLetters += countPixels(wrong, onScreen(slot(i)), red);
    EXPECT_GT(redLetters, 30) << "the letters flash red";

    // The wrong answer needs time to finish before tile 3 can complete the word in the same slot.
    host->advanceSeconds(1.0);
    G::openImageCount = 1; // one picture bought: two stars
    tapTile(3);
    ASSERT_TRUE(advanceUntilSound("sounds/right.mp3"));
    host->advanceSeconds(0.3);
    frame("game_right");
    host->advanceSeconds(1.7 + 2.6);
    WinLayer* win = winScreen();
    ASSERT_NE(win, nullptr);
    stage::FrameBuffer stars = frame("win_two_stars");
    stage::Node* group = nullptr;
    // The star group is recognised by its three children; if several children matched, the last
    // would be taken.
    for (stage::Node* child : win->children())
        if (child->childCount() == 3) group = child;
    ASSERT_NE(group, nullptr);
    const auto starBox = [&](int i) {
        stage::Node* star = group->children()[i];
        // A box of 32 points around the star's local point (32, 32). At factor 1 it holds 1024
        // pixels, at factor 2 it holds 4096, so the threshold of 300 is the stricter one at factor
        // 1.
        const stage::Vec2 centre = star->convertToWorldSpace({32, 32});
        return stage::Rect{centre - stage::Vec2(16, 16), {32, 32}};
    };
    EXPECT_GT(countPixels(stars, starBox(0), gold), 300) << "the first star shines";
    EXPECT_GT(countPixels(stars, starBox(1), gold), 300);
    EXPECT_GT(countPixels(stars, starBox(2), dark), 300) << "the third star stays dark";
}

INSTANTIATE_TEST_SUITE_P(BothScales, PlayScreenLook, ::testing::Values(Scale{1}, Scale{2}),
                         [](const auto& info) { return info.param.factor == 1 ? "OneX" : "TwoX"; });

} // namespace
