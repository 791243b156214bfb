// The menu and the game screen as the player sees them, at both content scales. Each picture is also
// written beside the build (screens/*.png) so it can be looked at.

#include "ScreenFixture.h"

#include "GameLayer.h"
#include "MainMenuLayer.h"

namespace {

using testing_support::pixelAt;

class ScreenLook : public testing_support::ScreenTest {};

TEST_F(ScreenLook, MenuAndGameScreenAtBothScales) {
    const struct Row {
        const char* suffix;
        float scale;
    } rows[] = {{"1x", 1.0f}, {"2x", 2.0f}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.suffix);
        TearDown();
        SetUp();
        const int width = static_cast<int>(320 * row.scale), height = static_cast<int>(480 * row.scale);
        host.emplace(
            stage::TestHostOptions{.frameSize = {static_cast<float>(width), static_cast<float>(height)},
                                   .contentScaleFactor = row.scale});
        MainMenuLayer* menu = startToMenu("en");
        ASSERT_NE(menu, nullptr);
        const stage::Image menuPicture = captureScreen(std::string("menu@") + row.suffix, width, height);
        // The play button is green in the middle of the screen's foot.
        const stage::Image::Pixel play = pixelAt(menuPicture, row.scale, 200, 428);
        EXPECT_GT(play.g, play.r);
        EXPECT_GT(play.g, play.b);

        ASSERT_NE(pressPlay(*menu), nullptr);
        host->advanceSeconds(1.0); // the game screen's entering animation
        const stage::Image gamePicture = captureScreen(std::string("game@") + row.suffix, width, height);
        // The top bar is orange across the top.
        const stage::Image::Pixel bar = pixelAt(gamePicture, row.scale, 150, 3);
        EXPECT_GT(bar.r, 200);
        EXPECT_LT(bar.b, 120);
    }
}

} // namespace
