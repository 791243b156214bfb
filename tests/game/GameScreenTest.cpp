// The game screen's passes and its back key, and the top bar's buttons, on the real layouts.

#include "ScreenFixture.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "QVImageLayer.h"
#include "TopBar.h"

#include <stage/io/FileUtils.h>
#include <stage/sound/SoundEngine.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using G = GameManager;

/// What may hold the game screen back from leaving for the menu.
struct LeaveGuard {
    const char* name;
    // 0 means no dialog is open; 1 means one dialog lies over the game screen.
    int touchState;
    bool checking;
    bool imageScaled;
    // The expected outcome, true only when none of the three guards is in force.
    bool leaves;
};

// Every blocking row sets just one guard, so a guard that stopped working could not hide behind
// another.
const LeaveGuard kLeaveGuards[] = {
    {"nothing going on", 0, false, false, true},
    {"a dialog open", 1, false, false, false},
    {"an answer being judged", 0, true, false, false},
    {"a picture zooming", 0, false, true, false},
};

class GameScreen : public testing_support::ScreenTest {
  protected:
    // Goes through the real menu to the level. It gives null if the menu does not come up, so
    // callers check the result before using it.
    GameLayer* play(int level, const char* language = "en") {
        MainMenuLayer* menu = startToMenu(language);
        EXPECT_NE(menu, nullptr);
        return menu ? playLevel(*menu, level) : nullptr;
    }
    // Counts exact path matches among the plays recorded since the sound recorder was last
    // cleared.
    int playsOf(const std::string& effect) const {
        return static_cast<int>(std::count_if(sounds->plays().begin(), sounds->plays().end(),
                                              [&](const auto& play) { return play.path == effect; }));
    }
    /// A dialog opening or closing over the game screen: the running scene is pushed again or popped.
    void pushRunningSceneAgain() {
        // Pushing the scene that is already running makes the game screen begin a new pass without
        // building a real dialog. Callers set touchState first, because the pass reads it.
        stage::Director::shared().pushScene(stage::Director::shared().runningScene());
        host->advanceFrame();
    }
    void popScene() {
        stage::Director::shared().popScene();
        host->advanceFrame();
    }
    bool saveFileExists() const { return std::filesystem::exists(savePath()); }
    /// A fresh game at level 1 with no save file and `guard` in force.
    GameLayer* playUnder(const LeaveGuard& guard) {
        // Rebuilds the fixture by hand so that one test can loop over several fresh games. The
        // framework's own TearDown then cleans up after the last one.
        TearDown();
        SetUp();
        GameLayer* screen = play(1);
        // Any save file written on the way here is removed, so one found later can only come from
        // leaving the screen.
        std::filesystem::remove(savePath());
        // The guards are set once the screen is up, so they affect leaving it and not getting to
        // it.
        G::touchState = guard.touchState;
        G::checking = guard.checking;
        G::imageScaled = guard.imageScaled;
        return screen;
    }
};

TEST_F(GameScreen, EachPassRefreshesTheTopBarAndHandsItToThePictureBoard) {
    GameLayer* screen = play(1);
    ASSERT_NE(screen, nullptr);
    TopBar* bar = screen->getTopBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->levelLabel()->string(), "1");
    EXPECT_EQ(bar->scoreLabel()->string(), "0");
    EXPECT_EQ(bar->moneyLabel()->string(), "500");
    EXPECT_EQ(bar->levelLabel()->anchorPoint().y, 0.45f);
    ASSERT_NE(screen->getImageLayer(), nullptr);
    EXPECT_EQ(screen->getImageLayer()->getTopBar(), bar);
    // After the first pass no level load is left pending in this field.
    EXPECT_EQ(G::loaded, -1);

    // Coins bought in the store while a dialog was open show when it closes.
    G::touchState = 1;
    pushRunningSceneAgain();
    // Bought coins wait in moneyVendra until a pass adds them to the balance: 500 + 1000 shows as
    // 1500 once the dialog has closed.
    G::moneyVendra = 1000;
    G::touchState = 0;
    popScene();
    EXPECT_EQ(bar->moneyLabel()->string(), "1500");
}

TEST_F(GameScreen, TheStartSoundPlaysWhenNoDialogIsOpen) {
    ASSERT_NE(play(1), nullptr);
    EXPECT_EQ(playsOf("sounds/game.mp3"), 1) << "at the start of play";
    G::touchState = 1;
    pushRunningSceneAgain();
    EXPECT_EQ(playsOf("sounds/game.mp3"), 1) << "not when a dialog opens";
    // Cleared before the pop, because the pass that the pop starts checks touchState to decide
    // whether to play the sound.
    G::touchState = 0;
    popScene();
    EXPECT_EQ(playsOf("sounds/game.mp3"), 2) << "again when it has closed";
}

TEST_F(GameScreen, DownloadedLevelsTestTheirPicturesAndAMissingOneHoldsTheScreenBack) {
    const struct Row {
        const char* language;
        int level;
        bool provideAsNamed; // the files as the row names them (".jpg" added for "it")
        // How many of the four pictures are withheld. When provideAsNamed is false, 0 writes all
        // four under their bare names and 4 writes none.
        int leftOut;
        // The count the screen should report; anything above 0 keeps it from entering the stage.
        int missing;
    } rows[] = {
        {"en", 6, false, 4, 0},                         // shipped pictures: nothing is tested
        {"en", 7, true, 0, 0},                          // all four downloaded
        {"en", 7, true, 1, 1},                          // one missing is enough
        {"ru", 36, false, 4, 0},                        // shipped up to 36 in Russian
        {"ru", 37, true, 4, 4},  {"it", 7, true, 0, 0}, // Italian names get ".jpg"
        {"it", 7, false, 0, 4},                         // the bare names do not count in Italian
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " level " + std::to_string(row.level));
        TearDown();
        SetUp();
        MainMenuLayer* menu = startToMenu(row.language);
        ASSERT_NE(menu, nullptr);
        // Set after the menu is up and before the press on play, so that the press leads to the
        // row's level.
        G::restore = true;
        G::level = row.level;
        if (row.provideAsNamed) {
            providePictures(row.leftOut);
        } else if (row.leftOut == 0) {
            // Writes the names exactly as the word lists them. For Italian the screen looks for
            // the same names with ".jpg" added, so all four still count as missing.
            for (const auto& name : game().getCurrentWord().images)
                std::ofstream(stage::FileUtils::shared().writablePath() + name.str()) << "picture";
        }
        sounds->clear();
        stage::Node* play = childAtPath(menu, {3, 0, 1});
        tapNode(*play);
        host->advanceSeconds(0.6);
        // Taken from the global pointer and not from the running scene, because a screen with
        // missing pictures exists without being on stage.
        auto* screen = dynamic_cast<GameLayer*>(G::nodeGameLayer);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getMissingPictureCount(), row.missing);
        const bool entered = row.missing == 0;
        EXPECT_EQ(screen->isRunning(), entered);
        EXPECT_EQ(screen->getTopBar()->isRunning(), entered);
        EXPECT_EQ(playsOf("sounds/game.mp3"), entered ? 1 : 0);
        // A screen that was held back has had no pass, so its top bar still reads "1" even for
        // level 37.
        EXPECT_EQ(screen->getTopBar()->levelLabel()->string(), entered ? std::to_string(row.level) : "1");
    }
}

TEST_F(GameScreen, APictureNameThatIsNoPlainFileNameNeverCountsAsPresent) {
    // Each of these names reaches the file "fish" in the data folder when put after the folder's path.
    MainMenuLayer* menu = startToMenu("en");
    ASSERT_NE(menu, nullptr);
    const std::string folder = stage::FileUtils::shared().writablePath();
    std::ofstream(folder + "fish") << "picture";
    std::filesystem::create_directory(folder + "sub");
    G::restore = true;
    G::level = 7;
    WordData& row = game().words[G::level - 1];
    row.images = {ShortText<kFieldBytes>("fish"), ShortText<kFieldBytes>("./fish"),
                  ShortText<kFieldBytes>("sub/../fish"), ShortText<kFieldBytes>("sub//../fish")};
    tapNode(*childAtPath(menu, {3, 0, 1}));
    host->advanceSeconds(0.6);
    auto* screen = dynamic_cast<GameLayer*>(G::nodeGameLayer);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getMissingPictureCount(), 3);
}

TEST_F(GameScreen, TheHintAndShareButtonsShakeAfterTenSecondsAndStopWhenTheScreenLeaves) {
    GameLayer* screen = play(1);
    ASSERT_NE(screen, nullptr);
    stage::Node* hint = childAtPath(screen, {4, 0, 0});
    stage::Node* share = childAtPath(screen, {4, 0, 1});
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(share, nullptr);
    // The pass began as the fade ended, at most a few frames ago.
    const double start = host->clock();
    // Advances to a time measured from start, not by a step, so rounding to whole frames in one
    // call does not add up in the next.
    const auto playTo = [&](double seconds) { host->advanceSeconds(start + seconds - host->clock()); };
    // The share button swings at 10 s and the hint button at 10.3 s. The checks at 9.9, 10.1 and
    // 10.45 keep clear of those moments because the pass began slightly before start.
    playTo(9.9);
    EXPECT_EQ(share->rotation(), 0);
    EXPECT_EQ(hint->rotation(), 0);
    playTo(10.1);
    EXPECT_NE(share->rotation(), 0) << "the share button swings first";
    EXPECT_EQ(hint->rotation(), 0);
    playTo(10.45);
    EXPECT_NE(hint->rotation(), 0) << "the hint button 0.3 s later";
    host->advanceSeconds(1.0);
    EXPECT_EQ(hint->rotation(), 0);
    EXPECT_EQ(share->rotation(), 0);
    // No action left means the shake has ended for good and is not merely passing through zero
    // rotation.
    EXPECT_EQ(hint->runningActionCount(), 0u);
    EXPECT_EQ(share->runningActionCount(), 0u);

    // A new pass restarts the wait; leaving the stage stops it.
    G::touchState = 1;
    pushRunningSceneAgain();
    // The one action is the new wait. Two would mean that the wait of the earlier pass had been
    // left running beside it.
    EXPECT_EQ(share->runningActionCount(), 1u);
    // An empty scene on top takes the game screen off the stage, unlike pushing its own scene
    // again, which starts another pass.
    stage::Director::shared().pushScene(stage::Scene::create());
    host->advanceFrame();
    EXPECT_EQ(share->runningActionCount(), 0u);
    EXPECT_EQ(hint->runningActionCount(), 0u);
}

TEST_F(GameScreen, AScreenThatLeavesWhileItsButtonsGrowInStillShowsThemWhole) {
    GameLayer* screen = play(1); // the buttons' "Enter" growth runs until 0.85 s after the press
    ASSERT_NE(screen, nullptr);
    stage::Node* hint = childAtPath(screen, {4, 0, 0});
    stage::Node* share = childAtPath(screen, {4, 0, 1});
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(share, nullptr);
    // The test only proves something if the growth is cut short, so it stops here if the buttons
    // have already reached full size.
    ASSERT_LT(share->scale(), 1.0f) << "still growing";

    // A dialog (or the downloader) comes and goes at once.
    G::touchState = 1;
    pushRunningSceneAgain();
    G::touchState = 0;
    popScene();
    // Longer than the whole growth, so a button still below full size after this would stay that
    // way.
    host->advanceSeconds(1.0);
    EXPECT_EQ(hint->scale(), 1.0f);
    EXPECT_EQ(share->scale(), 1.0f);
}

TEST_F(GameScreen, TheBackKeySavesAndLeavesOnlyWhenNothingElseIsGoingOn) {
    for (const LeaveGuard& guard : kLeaveGuards) {
        SCOPED_TRACE(guard.name);
        ASSERT_NE(playUnder(guard), nullptr);
        // The back key saves and then leaves. When a guard holds it back neither happens, so the
        // save file and the menu appear together or not at all.
        host->pressBack();
        host->advanceFrame();
        EXPECT_EQ(saveFileExists(), guard.leaves);
        EXPECT_EQ(runningLayer<MainMenuLayer>() != nullptr, guard.leaves);
    }
}

TEST_F(GameScreen, TheTopBarsBackButtonLeavesWithoutSavingUnderTheSameGuards) {
    for (const LeaveGuard& guard : kLeaveGuards) {
        SCOPED_TRACE(guard.name);
        GameLayer* screen = playUnder(guard);
        ASSERT_NE(screen, nullptr);
        // Cleared after the start of play, so any sound found below would come from the button.
        sounds->clear();
        tapNode(*childAtPath(screen->getTopBar(), {2, 0}));
        host->advanceFrame();
        // Holds for every row, even the one that leaves: this button never saves, unlike the back
        // key.
        EXPECT_FALSE(saveFileExists());
        EXPECT_TRUE(sounds->plays().empty());
        EXPECT_EQ(runningLayer<MainMenuLayer>() != nullptr, guard.leaves);
    }
}

TEST_F(GameScreen, TheSoundButtonsSwitchTheEffectsAndTheSettingSurvivesAPass) {
    GameLayer* screen = play(1);
    ASSERT_NE(screen, nullptr);
    TopBar* bar = screen->getTopBar();
    stage::SoundEngine& effects = stage::SoundEngine::shared();
    // The "off" button is the one shown while sound is on, since pressing it turns sound off.
    // Exactly one of the pair is visible at a time.
    ASSERT_TRUE(bar->soundOffButton()->isVisible());
    ASSERT_FALSE(bar->soundOnButton()->isVisible());

    G::touchState = 1;
    tapNode(*bar->soundOffButton());
    EXPECT_EQ(G::soundOn, 1) << "ignored under a dialog";
    G::touchState = 0;

    tapNode(*bar->soundOffButton());
    EXPECT_EQ(G::soundOn, 0);
    EXPECT_EQ(effects.effectsVolume(), 0);
    EXPECT_EQ(sounds->stopAllCount(), 1);
    EXPECT_FALSE(bar->soundOffButton()->isVisible());
    EXPECT_TRUE(bar->soundOnButton()->isVisible());

    // Leaving and coming back keeps the effects muted.
    popScene();
    host->advanceSeconds(0.1);
    ASSERT_NE(playLevel(*runningLayer<MainMenuLayer>(), 1), nullptr);
    EXPECT_EQ(effects.effectsVolume(), 0);
    // The bar fetched before leaving is read again, so this relies on the same top bar serving
    // both visits.
    EXPECT_FALSE(bar->soundOffButton()->isVisible());
    EXPECT_TRUE(bar->soundOnButton()->isVisible());

    tapNode(*bar->soundOnButton());
    EXPECT_EQ(G::soundOn, 1);
    EXPECT_EQ(effects.effectsVolume(), 1);
    EXPECT_TRUE(bar->soundOffButton()->isVisible());
    EXPECT_FALSE(bar->soundOnButton()->isVisible());
}

TEST(TopBarPacks, EachPackIndexNamesItsStoreItem) {
    // The valid indexes are 0 to 4. The rows for 5 and -1 check just past both ends, where the
    // answer is "ERROR" and not a neighbouring pack.
    const std::pair<int, const char*> rows[] = {{0, "money_1000"},  {1, "money_3600"},  {2, "money_6500"},
                                                {3, "money_15000"}, {4, "money_40000"}, {5, "ERROR"},
                                                {-1, "ERROR"}};
    for (const auto& [index, item] : rows)
        EXPECT_EQ(TopBar::itemIdFromTag(index), item) << index;
}

} // namespace
