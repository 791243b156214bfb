// The share dialog over the real game screen: opening under its guards, the screenshot each share
// press writes, closing by the close button and by the back key. (Which host function each button
// calls is tested against a real VM in tests/jni.)

#include "ShareDialogFixture.h"

#include "ChildPath.h"
#include "FriendsDialogLayer.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"

#include <stage/io/FileUtils.h>
#include <stage/io/Image.h>
#include <stage/io/SharedStorage.h>
#include <stage/nodes/Label.h>
#include <stage/render/RenderTarget.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using G = GameManager;

class ShareDialog : public testing_support::ShareDialogTest {
  protected:
    // Counts the plays recorded since the last sounds->clear(), so tests clear the list just
    // before the action they measure.
    int playsOf(const std::string& effect) const {
        return static_cast<int>(std::count_if(sounds->plays().begin(), sounds->plays().end(),
                                              [&](const auto& play) { return play.path == effect; }));
    }
    // Reads the file from disk at the time of the call. If it is missing the bytes are empty, so a
    // picture from an earlier press cannot be mistaken for a new one once the file was removed.
    std::optional<stage::Image> savedScreenshot() const {
        std::ifstream in(screenshotFile(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return stage::Image::decode(bytes.str(), stage::ImageType::Jpeg);
    }
    // The path lists child indexes from the dialog downwards. dynamic_cast gives null for a null
    // pointer as well as for a node that is no label, so a changed layout shows up as an empty
    // text and not as a crash.
    static std::string labelText(std::initializer_list<std::size_t> path) {
        auto* label = dynamic_cast<stage::Label*>(childAtPath(openDialog(), path));
        return label ? label->string() : std::string();
    }
};

TEST_F(ShareDialog, TheShareButtonOpensTheDialogOnlyWhenNothingElseIsGoingOn) {
    const struct Row {
        const char* name;
        int touchState;
        bool checking;
        bool opens;
    } rows[] = {
        {"nothing going on", 0, false, true},
        {"a dialog already open", 1, false, false},
        {"a letter being placed or judged", 0, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives the row a fresh game. The framework has already called SetUp once and will call
        // TearDown once at the end, so the pair has to run in this order to stay balanced.
        TearDown();
        SetUp();
        GameLayer* screen = playLevelOne();
        ASSERT_NE(screen, nullptr);
        const std::size_t stack = stage::Director::shared().sceneStackSize();
        // Set only once the game screen is up, so that starting the level runs under normal
        // conditions and just the tap meets the guard.
        G::touchState = row.touchState;
        G::checking = row.checking;
        sounds->clear();
        tapShareButton(*screen);
        EXPECT_EQ(openDialog() != nullptr, row.opens);
        EXPECT_EQ(playsOf("sounds/click.mp3"), row.opens ? 1 : 0);
        // The value goes from 0 to 1 when the dialog opens. A refused tap has to leave it alone: 1
        // stays 1 and 0 stays 0.
        EXPECT_EQ(G::touchState, row.opens ? 1 : row.touchState);
        // The dialog is a scene of its own pushed over the game screen, so opening it makes the
        // stack one deeper.
        EXPECT_EQ(stage::Director::shared().sceneStackSize(), stack + (row.opens ? 1 : 0));
        if (row.opens) {
            EXPECT_EQ(labelText({1, 2}), "Ask friends");
            EXPECT_EQ(labelText({1, 3}), "Send this puzzle to your friends and ask for help!");
            EXPECT_EQ(childAtPath(openDialog(), {1, 0})->anchorPoint(), stage::Vec2(0.5f, 0.5f));
        }
    }
}

TEST_F(ShareDialog, TheScreenshotShowsTheGameScreenWithoutTheDialog) {
    FriendsDialogLayer* dialog = openShareDialog();
    ASSERT_NE(dialog, nullptr);
    // What the player sees now: the dialog's dimmed backdrop over the top bar.
    const std::optional<stage::Image> seen = stage::captureToImage(*stage::Director::shared().runningScene());
    ASSERT_TRUE(seen);
    const stage::Image::Pixel dimmedBar = seen->pixel(150, 3);
    // Makes sure that this point tells the two cases apart: red is below 200 under the backdrop,
    // and the saved picture must have more than 200 at the same place.
    EXPECT_LT(dimmedBar.r, 200);

    stage::Node* email = shareButton(FriendsDialogLayer::kEmailTag);
    ASSERT_NE(email, nullptr);
    tapNode(*email);
    host->advanceFrame();
    EXPECT_EQ(FriendsDialogLayer::screenshotPath(), screenshotFile());
    const std::optional<stage::Image> shot = savedScreenshot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), 320);
    EXPECT_EQ(shot->height(), 480);
    // The top bar is bright orange, not dimmed, and the panel's cream is not in the middle.
    const stage::Image::Pixel bar = shot->pixel(150, 3);
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.b, 120);
    const stage::Image::Pixel middle = shot->pixel(160, 300);
    const stage::Image::Pixel panel = seen->pixel(160, 300);
    // Adds up the differences of the three channels, so a shift spread over all of them counts
    // too. For example, (250, 240, 210) against (200, 220, 190) gives 50 + 20 + 20 = 90, which is
    // over 60.
    EXPECT_GT(std::abs(middle.r - panel.r) + std::abs(middle.g - panel.g) + std::abs(middle.b - panel.b), 60);
    // The dialog has to be out of the picture but must not stay hidden, or the player would be
    // left on a scene with nothing to press.
    EXPECT_TRUE(dialog->isVisible()) << "shown again after the picture";
}

TEST_F(ShareDialog, EachPressWritesThePictureAgainAndTheDialogStaysOpen) {
    FriendsDialogLayer* dialog = openShareDialog();
    ASSERT_NE(dialog, nullptr);
    const std::size_t stack = stage::Director::shared().sceneStackSize();
    sounds->clear();
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press));
        // Without this the second press would pass on the picture left by the first.
        std::filesystem::remove(screenshotFile());
        tapNode(*shareButton(FriendsDialogLayer::kSmsTag));
        host->advanceFrame();
        EXPECT_TRUE(savedScreenshot().has_value());
        EXPECT_EQ(playsOf("sounds/click.mp3"), press);
        EXPECT_EQ(openDialog(), dialog);
        EXPECT_EQ(stage::Director::shared().sceneStackSize(), stack);
    }

    // A button of no channel still writes the picture.
    std::filesystem::remove(screenshotFile());
    // onClick is called directly with a node whose tag belongs to no share button, so only the
    // part common to all presses is tested.
    stage::Node* stray = stage::Node::create();
    stray->setTag(999);
    dialog->onClick(stray, stage::ControlEvent::TouchUpInside);
    EXPECT_TRUE(savedScreenshot().has_value());

    // A second dialog over this one keeps its buttons still.
    std::filesystem::remove(screenshotFile());
    // Only the number is raised and no second dialog is opened, because the number is what the
    // buttons' guard looks at.
    G::touchState = 2;
    tapNode(*shareButton(FriendsDialogLayer::kTwitterTag));
    host->advanceFrame();
    EXPECT_FALSE(std::filesystem::exists(screenshotFile()));
    // Two presses in the loop and the stray node make three clicks; the refused tap adds none.
    EXPECT_EQ(playsOf("sounds/click.mp3"), 3);
}

TEST_F(ShareDialog, WithoutAWritableCardThePictureGoesToTheDataFolder) {
    FriendsDialogLayer* dialog = openShareDialog();
    ASSERT_NE(dialog, nullptr);
    // Names a folder that does not exist, and does so after the dialog has opened. The next press
    // must already use the fallback, so the target cannot be fixed when the dialog is built.
    stage::setSharedCardFolder(screenshotFile() + "-not-a-folder");
    tapNode(*shareButton(FriendsDialogLayer::kFacebookTag));
    host->advanceFrame();
    const std::string fallback = stage::FileUtils::shared().writablePath() + "sdcard/screenshot.jpg";
    EXPECT_EQ(FriendsDialogLayer::screenshotPath(), fallback);
    EXPECT_TRUE(std::filesystem::exists(fallback));
}

TEST_F(ShareDialog, TheCloseButtonAndTheBackKeyCloseIt) {
    // The two ways differ only in the click sound: the button plays it once, the back key not at
    // all. Everything after the branch must hold for both.
    const struct Row {
        const char* name;
        bool closeButton;
        int clicks;
    } rows[] = {{"close button", true, 1}, {"back key", false, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        ASSERT_NE(openShareDialog(), nullptr);
        sounds->clear();
        if (row.closeButton) {
            stage::Node* close = childAtPath(openDialog(), {1, 4, 0});
            ASSERT_NE(close, nullptr);
            tapNode(*close);
        } else {
            host->pressBack();
        }
        // Closing is not finished within the press itself; the frames let the scene change happen
        // and the game screen take over again.
        host->advanceFrames(2);
        EXPECT_EQ(openDialog(), nullptr);
        // Back at 0, or the share button would refuse to open the dialog a second time.
        EXPECT_EQ(G::touchState, 0);
        EXPECT_EQ(playsOf("sounds/click.mp3"), row.clicks);
        EXPECT_EQ(playsOf("sounds/game.mp3"), 1) << "the game screen's pass after a dialog closed";
        // The game screen and the scene beneath it remain. A third would be a dialog left on the
        // stack, and a single one would mean that closing took the game screen along.
        EXPECT_EQ(stage::Director::shared().sceneStackSize(), 2u);
        auto* screen = runningLayer<GameLayer>();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isRunning());
    }
}

TEST_F(ShareDialog, AMissingLayoutPutsTheCountBackAndEndsTheGame) {
    GameLayer* screen = playLevelOne();
    ASSERT_NE(screen, nullptr);
    testing_support::ScratchFolder empty;
    // Switched to an empty folder only after the level has started, because the game screen needs
    // its own resources. From here on the dialog's layout cannot be found.
    stage::FileUtils::shared().setResourceRoot(empty.path());
    screen->onOpenFriendsDialog(nullptr);
    // The failed opening must not leave its mark: a value of 1 would look like an open dialog.
    EXPECT_EQ(G::touchState, 0);
    EXPECT_TRUE(stage::Director::shared().isEndRequested());
}

TEST_F(ShareDialog, LooksFinishedOverTheGameScreen) {
    for (const char* language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        TearDown();
        SetUp();
        // Replaces the host made by SetUp with one of twice the resolution, 640 by 960 for a
        // screen of 320 by 480 points. This has to come before the menu is started, so that
        // everything is loaded for the new size.
        host.emplace(stage::TestHostOptions{.frameSize = {640, 960}, .contentScaleFactor = 2});
        // Installed again after the change of host, so that the fixture's pointer refers to the
        // backend now in use.
        sounds = &stage::RecordingSoundBackend::install();
        MainMenuLayer* menu = startToMenu(language);
        ASSERT_NE(menu, nullptr);
        GameLayer* screen = playLevel(*menu, 1);
        ASSERT_NE(screen, nullptr);
        host->advanceSeconds(1.0);
        tapShareButton(*screen);
        ASSERT_NE(openDialog(), nullptr);
        const stage::Image look = captureScreen(std::string("share_dialog_") + language, 640, 960);
        const stage::Image::Pixel panel = testing_support::pixelAt(look, 2, 40, 250);
        EXPECT_GT(panel.r, 230) << "the panel's cream";
        const stage::Image::Pixel email = testing_support::pixelAt(look, 2, 116, 250);
        // Compares two channels and not exact values, so smoothing or a slightly different shade
        // does not matter, while the panel's cream showing here instead of the button would fail.
        EXPECT_GT(email.b, email.r) << "the blue e-mail button";
    }
}

} // namespace
