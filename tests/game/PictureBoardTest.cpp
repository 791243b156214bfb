// The picture board on the game screen: which pictures are open, buying covered pictures (the first
// of a level free, then 30 coins), the zoom in and out with the touches it refuses, the input guards
// and where the pictures are read from.

#include "PictureBoardFixture.h"
#include "Sticker.h"
#include "TopBar.h"

#include "LogCapture.h"

#include "stage/nodes/Label.h"

#include <gtest/gtest.h>
#include <sstream>

namespace {

using testing_support::PictureBoardScreenTest;

constexpr int kOpenTag = 1000;
// These three start under stickers on a fresh level. Slots of GameManager::imageOpened do not
// follow the tags: slot 0 is container 1003, slot 1 is 1002, slot 2 is 1000 and slot 3 is 1001.
constexpr int kCoveredTags[] = {1001, 1002, 1003};
// The board's middle on screen: the tray at (4, 169) is 263 points wide.
const stage::Vec2 kBoardCentre{135.5f, 300.5f};

// Null, a node of another class and a sticker without a label all give "<no label>", so a price
// comparison fails with a readable text instead of crashing.
std::string priceOn(stage::Node* sticker) {
    auto* typed = dynamic_cast<Sticker*>(sticker);
    return typed && typed->label() ? typed->label()->string() : "<no label>";
}

class PictureBoardTest : public PictureBoardScreenTest {
  protected:
    void openLevel(int level = 1, const char* language = "en") {
        // 40 rows cover the highest level used below, 37.
        loadLevels(language, 40);
        providePictures(language);
        // The level has to be set before the screen opens, because the pictures are chosen while
        // it loads.
        GameManager::level = level;
        openGameScreen();
    }
    std::string moneyShown() { return screen().getTopBar()->moneyLabel()->string(); }
    /// Field n (from 1) of the save file.
    std::string saveField(int n) {
        // Fields are separated by whitespace, so the loop reads and overwrites until the n-th one
        // is left.
        std::istringstream fields(readSaveFile());
        std::string field;
        for (int i = 0; i < n; ++i)
            fields >> field;
        return field;
    }
};

TEST_F(PictureBoardTest, FreshLevelShowsTheOpenPictureAndThreeFreeStickers) {
    openLevel();
    EXPECT_TRUE(picture(kOpenTag).isVisible());
    EXPECT_EQ(sticker(kOpenTag), nullptr);
    for (int tag : kCoveredTags) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(picture(tag).isVisible());
        ASSERT_NE(sticker(tag), nullptr);
        EXPECT_TRUE(sticker(tag)->isVisible());
        // The first covered picture of a level is free, so all three stickers show 0 until one is
        // bought.
        EXPECT_EQ(priceOn(sticker(tag)), "0");
    }
    // The containers' centres lie a container's width plus 7 apart, around the board's middle.
    EXPECT_EQ(centreOf(1000), stage::Vec2(72, 364));
    // The step is 127 points: 72 + 127 = 199 across and 364 - 127 = 237 down. The midpoints, (72 +
    // 199) / 2 = 135.5 and (364 + 237) / 2 = 300.5, give kBoardCentre.
    EXPECT_EQ(centreOf(1001), stage::Vec2(199, 364));
    EXPECT_EQ(centreOf(1002), stage::Vec2(199, 237));
    EXPECT_EQ(centreOf(1003), stage::Vec2(72, 237));
    // The open container is third among the children, not first. Child order decides which sticker
    // wobbles first and the order in which pictures load.
    EXPECT_EQ(board().children()[2]->tag(), kOpenTag);
}

TEST_F(PictureBoardTest, PicturesFillTheirCellsOnBothContentScales) {
    struct Row {
        float contentScale;
        stage::Size frame;
        float stickerScale;
        stage::Vec2 stickerAnchor;
    };
    const Row rows[] = {
        {1.0f, {320, 480}, 1.0f, {0.5f, 0.5f}},
        {2.0f, {640, 960}, 0.93f, {0.53f, 0.46f}}, // 800 pixels high or more: smaller stickers
    };
    // Words and pictures are the same for both rows, so they are prepared once; only the host and
    // screen are rebuilt in the loop.
    loadLevels("en", 10);
    providePictures("en");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contentScale);
        stage::TestHostOptions options;
        options.contentScaleFactor = row.contentScale;
        options.frameSize = row.frame;
        openGameScreen(options);
        for (int tag : {1000, 1001, 1002, 1003}) {
            const stage::Node& shown = picture(tag);
            // Size times scale is what the player sees, whatever the file's resolution: a picture
            // 200 points high needs a scale of 0.6 to reach 120.
            EXPECT_FLOAT_EQ(shown.contentSize().height * shown.scaleY(), 120) << tag;
            EXPECT_FLOAT_EQ(shown.contentSize().width * shown.scaleX(), 120) << tag;
            EXPECT_EQ(shown.position(), stage::Vec2(60, 60));
            EXPECT_EQ(shown.anchorPoint(), stage::Vec2(0.5f, 0.5f));
        }
        for (int tag : kCoveredTags) {
            EXPECT_FLOAT_EQ(sticker(tag)->scale(), row.stickerScale) << tag;
            EXPECT_EQ(sticker(tag)->anchorPoint(), row.stickerAnchor) << tag;
        }
    }
}

TEST_F(PictureBoardTest, BuyingCoveredPictures) {
    struct Row {
        const char* what;
        int picturesBought; // before the tap
        // The price is checked against the sum of both purses but taken from `money` alone, so
        // `money` can go negative: with 0 and 30, buying at 30 leaves -30 and 30.
        int money, moneyVendra;
        bool opens;
        int moneyAfter;
        const char* priceAfter;
    };
    const Row rows[] = {
        {"first of the level, free even at 0 coins", 0, 0, 0, true, 0, "30"},
        {"second one at 30 coins", 1, 30, 0, true, 0, "30"},
        {"second one at 29 coins is refused", 1, 29, 0, false, 29, "30"},
        {"bought coins count in the total", 1, 0, 30, true, -30, "30"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Purchases so far are set before the screen opens, so that it is built with them. The
        // count sets the price, while imageOpened says which pictures are uncovered.
        GameManager::openImageCount = row.picturesBought;
        GameManager::imageOpened = {0, 0, 1, 0};
        if (row.picturesBought > 0) GameManager::imageOpened[3] = 1; // container 1001 bought already
        GameManager::money = row.money;
        GameManager::moneyVendra = row.moneyVendra;
        openLevel();
        const int tag = 1002;
        // Sounds from opening the screen must not count towards the tap.
        sounds->clear();

        tapPicture(tag);
        host->advanceFrame();

        EXPECT_EQ(picture(tag).isVisible(), row.opens);
        EXPECT_EQ(GameManager::money, row.moneyAfter);
        EXPECT_EQ(played("sounds/sticker.mp3"), row.opens);
        // Container 1003 is still covered in every row, so its sticker shows what the next
        // purchase costs: 30 once the free one is used, and still 30 after a refusal.
        EXPECT_EQ(priceOn(sticker(1003)), row.priceAfter);
        EXPECT_EQ(GameManager::imageScaledTag, -1) << "a covered picture never zooms";
        if (row.opens) {
            // The label is compared with the game's own total, not with `money`, which is -30 in
            // the last row.
            EXPECT_EQ(moneyShown(), std::to_string(game().getMoney()));
            EXPECT_EQ(saveField(9), std::to_string(row.picturesBought + 1)) << "saved at once";
        }
        // Long enough for either outcome to finish: the sticker has peeled off and is hidden, or
        // has tilted back.
        host->advanceSeconds(0.3);
        EXPECT_EQ(sticker(tag)->isVisible(), !row.opens) << "peeled off";
        if (!row.opens) {
            EXPECT_FLOAT_EQ(sticker(tag)->rotation(), 0) << "the sticker tilts back";
        }
    }
}

TEST_F(PictureBoardTest, TheStickerPeelsOffAndIsPutBackStraight) {
    openLevel();
    // The reference stays good through the peel because the sticker is hidden, not removed from
    // its container.
    stage::Node& peeled = *sticker(1001);
    const stage::Vec2 start = peeled.position();
    tapPicture(1001);
    // Halfway through the peel the sticker is narrower, taller, skewed and moved to the left, but
    // still showing.
    host->advanceSeconds(0.125);
    EXPECT_TRUE(peeled.isVisible());
    EXPECT_LT(peeled.scaleX(), 1);
    EXPECT_GT(peeled.scaleY(), 1);
    EXPECT_LT(peeled.skewY(), 0);
    EXPECT_LT(peeled.position().x, start.x);

    // At 0.275 seconds the peel is over. The transform must be back to normal by then, since a
    // later pass can show the same sticker again.
    host->advanceSeconds(0.15);
    EXPECT_FALSE(peeled.isVisible());
    EXPECT_FLOAT_EQ(peeled.scaleX(), 1);
    EXPECT_FLOAT_EQ(peeled.scaleY(), 1);
    EXPECT_FLOAT_EQ(peeled.skewY(), 0);
    EXPECT_NEAR(peeled.position().x, start.x, 1e-3);
    EXPECT_NEAR(peeled.position().y, start.y, 1e-3);
    // The picture now draws under its sticker's place, which lies above the frame.
    EXPECT_EQ(picture(1001).zOrder(), 0);
    EXPECT_EQ(peeled.zOrder(), 1);
}

TEST_F(PictureBoardTest, AnOpenPictureZoomsOntoTheBoardsMiddleAndBack) {
    // With every picture uncovered, a tap on any container zooms it instead of buying.
    GameManager::imageOpened = {1, 1, 1, 1};
    for (int tag : {1000, 1001, 1002, 1003}) {
        SCOPED_TRACE(tag);
        // A leftover tag would make the next tap count as a zoom back.
        GameManager::imageScaledTag = -1;
        openLevel();
        const stage::Vec2 home = centreOf(tag);
        tapPicture(tag);
        // Two values track a zoom: imageScaled is true only while the animation runs, in either
        // direction, and imageScaledTag names the enlarged container from the first tap until the
        // tap that sends it back.
        EXPECT_TRUE(GameManager::imageScaled);
        EXPECT_EQ(GameManager::imageScaledTag, tag);

        host->advanceSeconds(QVImageLayer::kZoomSeconds);
        EXPECT_FALSE(GameManager::imageScaled);
        EXPECT_FLOAT_EQ(container(tag).scale(), 2);
        EXPECT_NEAR(centreOf(tag).x, kBoardCentre.x, 1e-3);
        EXPECT_NEAR(centreOf(tag).y, kBoardCentre.y, 1e-3);
        // The last child is drawn over its siblings, so the enlarged container has to move to the
        // end of the list.
        EXPECT_EQ(board().children().back()->tag(), tag) << "the zoomed picture is drawn on top";

        host->tap({300, 20}); // anywhere the board hears it
        EXPECT_TRUE(GameManager::imageScaled);
        // The tag is cleared as soon as the way back starts, while imageScaled stays true until it
        // ends.
        EXPECT_EQ(GameManager::imageScaledTag, -1);
        host->advanceSeconds(QVImageLayer::kZoomSeconds);
        EXPECT_FALSE(GameManager::imageScaled);
        EXPECT_FLOAT_EQ(container(tag).scale(), 1);
        EXPECT_NEAR(centreOf(tag).x, home.x, 1e-3);
        EXPECT_NEAR(centreOf(tag).y, home.y, 1e-3);
    }
}

TEST_F(PictureBoardTest, TouchesDuringTheZoomAnimationAreRefused) {
    openLevel();
    tapPicture(kOpenTag);
    // The waits rely on the zoom lasting longer than 0.2 seconds and being over by 0.3, in both
    // directions.
    host->advanceSeconds(0.2);
    tapPicture(1001); // would buy it, were the zoom not running
    EXPECT_EQ(GameManager::openImageCount, 0);
    EXPECT_EQ(GameManager::imageScaledTag, kOpenTag);

    host->advanceSeconds(0.1);
    tapPicture(1001); // zoomed: the touch only zooms back, whatever it lands on
    EXPECT_EQ(GameManager::openImageCount, 0);
    EXPECT_EQ(GameManager::imageScaledTag, -1);
    host->advanceSeconds(0.2);
    tapPicture(1001); // the zoom back is still running
    EXPECT_EQ(GameManager::openImageCount, 0);

    host->advanceSeconds(0.1);
    // Both zooms are over, so the same tap that was refused three times now buys the picture.
    tapPicture(1001);
    EXPECT_EQ(GameManager::openImageCount, 1);
}

TEST_F(PictureBoardTest, GuardsKeepTheBoardStill) {
    struct Row {
        const char* what;
        int touchState;
        bool checking;
        bool imageScaled;
    };
    const Row rows[] = {
        {"a dialog is open", 1, false, false},
        {"an answer is being judged", 0, true, false},
        {"a zoom is running", 0, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // The flags are cleared before opening and the guard is set afterwards, so each row blocks
        // the touches of a screen that opened normally.
        GameManager::touchState = 0;
        GameManager::checking = false;
        openLevel();
        GameManager::touchState = row.touchState;
        GameManager::checking = row.checking;
        GameManager::imageScaled = row.imageScaled;

        host->touchDown(centreOf(1001));
        // Without the guard the sticker would be tilted by now: an accepted touch reaches 5
        // degrees within 0.1 seconds.
        host->advanceSeconds(0.2);
        EXPECT_FLOAT_EQ(sticker(1001)->rotation(), 0) << "no tilt under the finger";
        host->touchUp(centreOf(1001));
        // An open picture is tried as well, because the guards must stop zooming as much as
        // buying.
        tapPicture(kOpenTag);
        host->advanceFrame();
        EXPECT_EQ(GameManager::openImageCount, 0);
        EXPECT_EQ(GameManager::imageScaledTag, -1);
        EXPECT_FALSE(picture(1001).isVisible());
    }
    // These are static fields that outlive the screen, so they are put back by hand.
    GameManager::touchState = 0;
    GameManager::checking = false;
    GameManager::imageScaled = false;
}

TEST_F(PictureBoardTest, ATouchActsOnThePictureItEndsOn) {
    openLevel();
    // Down on one covered picture, slide into another and lift there: the second one is bought.
    host->touchDown(centreOf(1001));
    host->advanceSeconds(0.1);
    EXPECT_FLOAT_EQ(sticker(1001)->rotation(), 5);
    host->touchMove(centreOf(1002));
    // The selection follows the finger: it is the tag of the container underneath, or 0 when there
    // is none.
    EXPECT_EQ(board().getSelectedTag(), 1002);
    host->touchUp(centreOf(1002));
    host->advanceSeconds(0.1);
    EXPECT_TRUE(picture(1002).isVisible());
    EXPECT_FALSE(picture(1001).isVisible());
    EXPECT_FLOAT_EQ(sticker(1001)->rotation(), 0);

    // Down on a picture, leave every picture and lift outside: nothing happens.
    host->touchDown(centreOf(1003));
    host->touchMove({300, 20});
    EXPECT_EQ(board().getSelectedTag(), 0);
    host->touchUp({300, 20});
    host->advanceSeconds(0.1);
    EXPECT_FALSE(picture(1003).isVisible());
    EXPECT_FLOAT_EQ(sticker(1003)->rotation(), 0);
    // The one purchase is container 1002 from the first half; lifting outside added nothing.
    EXPECT_EQ(GameManager::openImageCount, 1);
}

TEST_F(PictureBoardTest, TheFirstCoveredStickerWobblesAfterEightSeconds) {
    struct Row {
        const char* what;
        // Read by slot, that is containers 1003, 1002, 1000, 1001: {0, 0, 1, 1} leaves 1003 and
        // 1002 covered, and 1002 comes first in child order.
        std::array<unsigned char, 4> opened;
        int wobbling; // 0: none
    };
    const Row rows[] = {
        {"fresh level: the first container in child order", {0, 0, 1, 0}, 1001},
        {"1001 bought: the next covered one", {0, 0, 1, 1}, 1002},
        {"only 1003 covered", {0, 1, 1, 1}, 1003},
        {"every picture open: none", {1, 1, 1, 1}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        GameManager::imageOpened = row.opened;
        openLevel();
        // The hint sound plays on opening, even in the row where no sticker is left to wobble.
        EXPECT_TRUE(played("sounds/hint.mp3"));
        // The wobble starts 8 seconds after opening, so 8.1 catches it under way, and 0.3 seconds
        // later every sticker must be straight again.
        host->advanceSeconds(8.1);
        for (int tag : kCoveredTags)
            EXPECT_EQ(sticker(tag)->rotation() != 0, tag == row.wobbling) << tag;
        host->advanceSeconds(0.3);
        for (int tag : kCoveredTags)
            EXPECT_FLOAT_EQ(sticker(tag)->rotation(), 0) << tag;
    }
}

TEST_F(PictureBoardTest, EveryPassReloadsThePicturesAndStickers) {
    openLevel();
    tapPicture(1001);
    host->advanceSeconds(0.3);
    ASSERT_FALSE(sticker(1001)->isVisible());

    // The level moves on behind the board's back; the next pass shows it as it is.
    GameManager::imageOpened = {0, 0, 1, 0};
    // With the count back at 0 the next picture is free again, which is why sticker 1002 is
    // expected to show "0".
    GameManager::openImageCount = 0;
    GameManager::touchState = 1; // a dialog opens over the screen: no hint sound
    sounds->clear();
    passAgain();
    EXPECT_TRUE(sticker(1001)->isVisible());
    EXPECT_FALSE(picture(1001).isVisible());
    EXPECT_EQ(priceOn(sticker(1002)), "0");
    EXPECT_FALSE(played("sounds/hint.mp3"));
    // Entering the screen again also forgets the last touched container; -1 means none.
    EXPECT_EQ(board().getTouchedTag(), -1);
    GameManager::touchState = 0;
}

TEST_F(PictureBoardTest, AZoomedPictureStaysZoomedAcrossPasses) {
    openLevel();
    tapPicture(kOpenTag);
    host->advanceSeconds(0.3);
    // The pass reloads the board but must keep the zoom: the tag survives and no animation is left
    // running.
    passAgain();
    EXPECT_EQ(GameManager::imageScaledTag, kOpenTag);
    EXPECT_FALSE(GameManager::imageScaled);
    // Container 1002 is covered and would be free, so an unchanged purchase count shows that the
    // tap only zoomed back.
    tapPicture(1002);
    EXPECT_EQ(GameManager::imageScaledTag, -1);
    EXPECT_EQ(GameManager::openImageCount, 0);
}

TEST_F(PictureBoardTest, PicturesComeFromTheShippedOrTheWritableFolder) {
    struct Row {
        const char* language;
        int level;
        int pixels;
    };
    // The last shipped level depends on the language: 6 for English, 36 for Russian. Both folders
    // hold every picture, so a wrong choice shows up as the other size and not as a missing file.
    const Row rows[] = {
        {"en", 6, kShippedPicturePixels},  {"en", 7, kDownloadedPicturePixels},
        {"ru", 36, kShippedPicturePixels}, {"ru", 37, kDownloadedPicturePixels},
        {"it", 1, kShippedPicturePixels},  {"it", 7, kDownloadedPicturePixels}, // names get ".jpg"
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.language) + " level " + std::to_string(row.level));
        openLevel(row.level, row.language);
        for (int tag : {1000, 1001, 1002, 1003})
            EXPECT_FLOAT_EQ(picture(tag).contentSize().height, static_cast<float>(row.pixels)) << tag;
    }
}

TEST_F(PictureBoardTest, APictureThatCannotBeShownLeavesAnEmptyCell) {
    providePictures("en");
    // Container 1000 shows picture 2, container 1001 picture 3: one names a file outside the picture
    // folder (which exists), the other a file that is not there.
    loadWords("en", "SUN SUNABCDEFGHIJK p0.jpg p1.jpg ../p0.jpg gone.jpg\n");
    // Capturing has to start before the screen opens, since the pictures are loaded and their
    // errors logged at that point.
    testing_support::LogCapture log(stage::LogLevel::Error);
    openGameScreen();

    for (int tag : {1000, 1001}) {
        SCOPED_TRACE(tag);
        EXPECT_EQ(picture(tag).contentSize().height, 0) << "no picture rather than a wrong one";
    }
    // A valid name in the same row still loads, so one bad picture does not spoil the others.
    EXPECT_EQ(picture(1003).contentSize().height, kShippedPicturePixels);
    // Each bad picture logs exactly one error.
    ASSERT_EQ(log.lines().size(), 2u);
    // In child order: container 1001, then 1000.
    EXPECT_NE(log.lines()[0].find("gone.jpg"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[1].find("'../p0.jpg' is not a plain file name"), std::string::npos)
        << log.lines()[1];

    tapPicture(1001); // the board still sells the covered cell
    EXPECT_EQ(GameManager::openImageCount, 1);
}

} // namespace
