// The game screen at rest costs no drawing: once the board has slid in and the "look here" wiggles are
// over (the first covered sticker's 8 s after entering, the hint and share buttons' 10 s after), frames
// draw nothing until the player acts; a tile's flight is drawn in every frame until it lands, and then
// the screen is at rest again.

#include "PlayScreenFixture.h"

#include <stage/render/SoftwareRenderer.h>
#include <stage/scene/Director.h>

#include <memory>

namespace {

using G = GameManager;

constexpr const char* kWords = "fruit fruityowcesbdg banana.jpg grapes.jpg red-apple.jpg cherries.jpg\n";

class IdleGameScreen : public testing_support::PlayScreenTest {
  protected:
    void playDrawn() {
        play(kWords);
        auto owned = std::make_unique<stage::SoftwareRenderer>();
        renderer = owned.get();
        stage::Director::shared().setFrameRenderer(std::move(owned));
        host->advanceSeconds(11); // past the wiggles
    }

    unsigned long framesDrawnOver(double seconds) {
        const unsigned long before = renderer->framesDrawn();
        host->advanceSeconds(seconds);
        return renderer->framesDrawn() - before;
    }

    stage::SoftwareRenderer* renderer = nullptr;
};

TEST_F(IdleGameScreen, DrawsNoFrameAtRestAndEveryFrameOfAFlight) {
    playDrawn();
    EXPECT_EQ(framesDrawnOver(5), 0u) << "five seconds at rest";

    tapTile(0);
    int flightFrames = 0;
    for (; G::checking && flightFrames < 60; ++flightFrames)
        EXPECT_TRUE(host->advanceFrame()) << "frame " << flightFrames << " of the flight";
    EXPECT_FALSE(G::checking) << "the tile has landed";
    EXPECT_GT(flightFrames, 3);
    EXPECT_EQ(slotText(0), "F");

    EXPECT_EQ(framesDrawnOver(2), 0u) << "at rest again once the tile is in its slot";
}

} // namespace
