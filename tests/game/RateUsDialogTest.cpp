// The rate-us and bonus dialog on the real game screen: the levels it shows at, its texts, the bonus
// paid once whichever button comes first, the rate form, the top bar redrawn at once.

#include "DialogFixture.h"

#include "GameLayer.h"
#include "RateUsLayer.h"
#include "TopBar.h"

#include <stage/layout/LayoutReader.h>
#include <stage/layout/NodeLoaderLibrary.h>
#include <stage/nodes/Label.h>
#include <stage/scene/Director.h>

namespace {

using G = GameManager;
using stage::ControlButton;
using stage::Label;
using stage::Vec2;

// Opens the dialog through the game screen and reaches its parts by child index paths, so a change
// to the layout's order breaks the helpers here first. The casts to references throw when a part
// has another type, which ends the test at that point.
class RateUsDialog : public testing_support::DialogTest {
  protected:
    /// The game screen at `level`, and its rate-us dialog when the screen shows one.
    RateUsLayer* showAt(int level) {
        screen = showGameScreen(level);
        if (!screen) return nullptr;
        // The dialog is looked for 0.15 seconds after the screen is shown, not at once, so it has
        // time to appear.
        host->advanceSeconds(0.1 + 0.05);
        RateUsLayer* dialog = rateUs();
        if (dialog) host->advanceSeconds(0.5); // its opening animation
        return dialog;
    }
    // Dereferences screen, so showAt must have succeeded before.
    RateUsLayer* rateUs() const { return rateUsOn(*screen); }
    static Label& firstLabel(RateUsLayer* dialog) { return dynamic_cast<Label&>(part(dialog, {1, 1, 0})); }
    static Label& secondLabel(RateUsLayer* dialog) { return dynamic_cast<Label&>(part(dialog, {1, 1, 1})); }
    static stage::Node& coin(RateUsLayer* dialog) { return part(dialog, {1, 1, 2}); }
    static ControlButton& mainButton(RateUsLayer* dialog) {
        return dynamic_cast<ControlButton&>(part(dialog, {2}));
    }
    static ControlButton& closeButton(RateUsLayer* dialog) {
        return dynamic_cast<ControlButton&>(part(dialog, {3}));
    }

    enum class Press { Main, Close, Back };
    // The two buttons are tapped where they stand, while the back key goes through the host and
    // needs no node. The frame at the end lets the press take effect before the test looks.
    void press(Press what, RateUsLayer* dialog) {
        if (what == Press::Main) tapNode(mainButton(dialog));
        if (what == Press::Close) tapNode(closeButton(dialog)); // over the game screen's share button
        if (what == Press::Back) host->pressBack();
        host->advanceFrame();
    }

    GameLayer* screen = nullptr;
};

TEST_F(RateUsDialog, ShowsAtEveryTenthLevelFromTwentyWhileNotRated) {
    const struct {
        int level;
        int rated;
        bool shown;
    } rows[] = {{10, 0, false}, {20, 0, true}, {25, 0, false}, {30, 0, true}, {30, 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(::testing::Message() << "level " << row.level << ", rated " << row.rated);
        G::rated = row.rated;
        // A shown dialog leaves touchState at 1, so it is put back before each row; otherwise the
        // 1 from level 20 could spoil the check at level 25.
        G::touchState = 0;
        RateUsLayer* dialog = showAt(row.level);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(dialog != nullptr, row.shown);
        EXPECT_EQ(G::touchState, row.shown ? 1 : 0);
        EXPECT_EQ(stage::Director::shared().sceneStackSize(), 1u) << "no scene is pushed for it";
        if (dialog) {
            EXPECT_EQ(dialog->pressCount(), 0);
        }
    }
}

TEST_F(RateUsDialog, TheBonusFormWritesTheLevelInPlaceOf50) {
    const struct {
        const char* language;
        int level;
        const char* first;
        const char* second;
    } rows[] = {
        {"en", 30, "Level 30 completed!", "Your bonus: 100"},
        {"fr", 20, "Niveau 20 terminé\u00a0!", "Votre bonus\u00a0: 100"},
        {"ru", 40, "Уровень 40 пройден!", "Ваш бонус: 100"},
    };
    // Where the layout itself puts the bonus text and its coin.
    stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
    // A plain layer loader stands in for the dialog's own class, so the layout is read without the
    // dialog's code moving the text and the coin. These untouched positions are the base for the
    // offsets checked below.
    library.registerLoader("DialogLayer", stage::LayerLoader::loader());
    const stage::LayoutRead plain = stage::LayoutReader(library).readFile(RateUsLayer::kLayoutFile);
    ASSERT_TRUE(plain);
    const Vec2 textAt = part(plain.root.get(), {1, 1, 1}).position();
    const Vec2 coinAt = part(plain.root.get(), {1, 1, 2}).position();

    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        useLanguage(row.language);
        G::rated = 0;
        G::touchState = 0;
        RateUsLayer* dialog = showAt(row.level);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(firstLabel(dialog).string(), row.first);
        EXPECT_EQ(firstLabel(dialog).style().dimensions, stage::Size(220, 50));
        EXPECT_EQ(firstLabel(dialog).style().fontSize, 20);
        EXPECT_EQ(secondLabel(dialog).string(), row.second);
        EXPECT_EQ(secondLabel(dialog).style().fontSize, 20);
        const float width = secondLabel(dialog).contentSize().width;
        // Both offsets follow the width of the translated text. A text 120 points wide moves by
        // 10, and its coin by 32 + 12 = 44.
        EXPECT_FLOAT_EQ(secondLabel(dialog).position().x, textAt.x + width / 12);
        EXPECT_FLOAT_EQ(coin(dialog).position().x, coinAt.x + 32 + width / 10);
        EXPECT_EQ(mainButton(dialog).preferredSize(), stage::Size(180, 60));
        EXPECT_EQ(mainButton(dialog).contentSize(), stage::Size(180, 60));
        EXPECT_EQ(dialog->contentSize().width, 160) << "half the window's width";
    }
}

// Walks through both forms of the dialog for each way of pressing. The first press takes the coins
// from 500 to 600, saves and changes the texts but leaves the dialog open; the second, on the main
// button, removes it and leaves the coins at 600.
TEST_F(RateUsDialog, TheFirstPressOfEitherButtonPaysTheBonusOnceAndAsksForARating) {
    const struct {
        const char* name;
        Press first;
        int clicks;
    } rows[] = {
        {"main button", Press::Main, 1}, {"close button", Press::Close, 1}, {"back key", Press::Back, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        G::rated = 0;
        G::money = 500;
        G::touchState = 0;
        RateUsLayer* dialog = showAt(20);
        ASSERT_NE(dialog, nullptr);
        // Showing the screen may have made sounds of its own, so the record is emptied for
        // clicks() to count this press alone.
        sounds->clear();

        press(row.first, dialog);
        EXPECT_EQ(clicks(), row.clicks);
        EXPECT_EQ(G::money, 600);
        EXPECT_EQ(G::rated, 1);
        EXPECT_EQ(screen->getTopBar()->moneyLabel()->string(), "600") << "at once, without a pass";
        // Cleared in memory first, so the 1 read back can come from nowhere but the save file.
        G::rated = 0;
        ASSERT_TRUE(game().loadGameFromFile());
        EXPECT_EQ(G::rated, 1) << "saved with the bonus";
        EXPECT_EQ(G::money, 600);
        EXPECT_EQ(firstLabel(dialog).string(), "If you like Lexiview,");
        EXPECT_EQ(secondLabel(dialog).string(), "please rate us!");
        EXPECT_FALSE(coin(dialog).isVisible());
        EXPECT_EQ(mainButton(dialog).titleForState(stage::ControlState::Normal), "Rate");
        EXPECT_EQ(dialog->pressCount(), 1);
        // Still the same dialog object, changed in place, and touchState stays at 1 until it is
        // gone.
        EXPECT_EQ(rateUs(), dialog);
        EXPECT_EQ(G::touchState, 1);

        // The second press of the main button opens the market page and takes the dialog away.
        press(Press::Main, dialog);
        EXPECT_EQ(rateUs(), nullptr);
        EXPECT_EQ(G::touchState, 0);
        EXPECT_EQ(G::money, 600) << "the bonus is paid once";
    }
}

// The first press has already paid and switched to the rate form, so closing must leave the coins
// at 600. The second round starts with touchState at 0 because the first one ended with it there.
TEST_F(RateUsDialog, CloseOrBackInTheRateFormOnlyTakesTheDialogAway) {
    for (const bool backKey : {false, true}) {
        SCOPED_TRACE(backKey ? "back key" : "close button");
        G::rated = 0;
        G::money = 500;
        RateUsLayer* dialog = showAt(30);
        ASSERT_NE(dialog, nullptr);
        press(Press::Main, dialog);
        ASSERT_EQ(G::money, 600);
        // Forgets the click of the main button, so the count below is 1 for the close button and 0
        // for the back key.
        sounds->clear();

        press(backKey ? Press::Back : Press::Close, dialog);
        EXPECT_EQ(rateUs(), nullptr);
        EXPECT_EQ(G::touchState, 0);
        EXPECT_EQ(G::money, 600);
        EXPECT_EQ(clicks(), backKey ? 0 : 1);
    }
}

} // namespace
