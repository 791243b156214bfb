// The top bar's numbers on the real game screen: each one, however long it gets, is drawn inside its
// own pill and nowhere else.

#include "ScreenFixture.h"

#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "TopBar.h"

#include <stage/nodes/Label.h>
#include <stage/nodes/Sprite.h>
#include <stage/render/RenderTarget.h>
#include <stage/render/Texture.h>
#include <stage/scene/Director.h>

#include <algorithm>

namespace {

constexpr int kScale = 2; // pixels per point of the captures

class TopBarNumbers : public testing_support::ScreenTest {
  protected:
    /// The pill a label sits in: the readout picture beside it that covers the label's left end.
    static const stage::Sprite* pillOf(const stage::Label& label) {
        for (const stage::Node* sibling : label.parent()->children()) {
            const auto* sprite = dynamic_cast<const stage::Sprite*>(sibling);
            if (!sprite || !sprite->texture() ||
                !sprite->texture()->name().ends_with("ui/topbar_readout.png"))
                continue;
            const stage::Rect box = sprite->boundingBox();
            if (box.minX() <= label.position().x && label.position().x <= box.minX() + box.size.width)
                return sprite;
        }
        return nullptr;
    }
    /// `node`'s bounding box in capture pixels, counted from the top left: x0, y0, x1, y1.
    static std::array<int, 4> pixelBox(const stage::Node& node) {
        const stage::Rect box = node.boundingBox();
        const stage::Vec2 low = node.parent()->convertToWorldSpace(box.origin);
        const stage::Vec2 high = node.parent()->convertToWorldSpace(
            {box.origin.x + box.size.width, box.origin.y + box.size.height});
        const float top = stage::Director::shared().winSize().height;
        return {static_cast<int>(low.x * kScale), static_cast<int>((top - high.y) * kScale),
                static_cast<int>(high.x * kScale), static_cast<int>((top - low.y) * kScale)};
    }
    stage::Image capture() const {
        std::optional<stage::Image> image = stage::captureToImage(
            *stage::Director::shared().runningScene(), {.width = 320 * kScale, .height = 480 * kScale});
        EXPECT_TRUE(image.has_value());
        return image ? *image : stage::Image(1, 1);
    }
    /// The pixels `label` draws: those that change when it is hidden. Fails for each one outside
    /// `inside` (pixels, from the top left); gives how many there are.
    int expectInkInside(stage::Label& label, const std::array<int, 4>& inside) const {
        const stage::Image shown = capture();
        label.setVisible(false);
        const stage::Image hidden = capture();
        label.setVisible(true);
        int ink = 0, outside = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                if (shown.pixel(x, y) == hidden.pixel(x, y)) continue;
                ++ink;
                if (x < inside[0] || x >= inside[2] || y < inside[1] || y >= inside[3]) ++outside;
            }
        EXPECT_EQ(outside, 0) << "pixels of \"" << label.string() << "\" drawn outside its pill";
        return ink;
    }
};

TEST_F(TopBarNumbers, EveryScoreUpToNineDigitsAndCoinsUpToSevenStayInsideTheirPills) {
    MainMenuLayer* menu = startToMenu("en");
    ASSERT_NE(menu, nullptr);
    GameLayer* screen = playLevel(*menu, 1);
    ASSERT_NE(screen, nullptr);
    host->advanceSeconds(1.0);
    TopBar* bar = screen->getTopBar();
    ASSERT_NE(bar, nullptr);
    const float layoutFontSize = bar->scoreLabel()->style().fontSize;

    const struct Row {
        int score;
        int coins;
    } rows[] = {{0, 500},       {9999, 9999},         {10000, 10000},
                {88888, 88888}, {123456789, 1234567}, {999999999, 9999999},
                {550, 530}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.score) + " points, " + std::to_string(row.coins) + " coins");
        bar->updateLevelScoreMoney(1, row.score, row.coins);
        host->advanceFrame();
        for (stage::Label* label : {bar->scoreLabel(), bar->moneyLabel()}) {
            const stage::Sprite* pill = pillOf(*label);
            ASSERT_NE(pill, nullptr) << label->string();
            EXPECT_GT(expectInkInside(*label, pixelBox(*pill)), 0) << "the number is drawn";
            EXPECT_GE(label->style().fontSize, layoutFontSize * 0.65f) << "still readable";
            EXPECT_GE(label->scaleX(), 0.5f) << "still readable";
        }
        if (row.score == 999999999) captureScreen("top_bar_longest_numbers", 320 * kScale, 480 * kScale);
        EXPECT_EQ(bar->scoreLabel()->string(), std::to_string(row.score));
        EXPECT_EQ(bar->moneyLabel()->string(), std::to_string(row.coins));
    }
    // Short numbers again get the layout's size.
    EXPECT_EQ(bar->scoreLabel()->style().fontSize, layoutFontSize);
    EXPECT_EQ(bar->moneyLabel()->style().fontSize, layoutFontSize);
    EXPECT_EQ(bar->scoreLabel()->scaleX(), 1);
    EXPECT_EQ(bar->moneyLabel()->scaleX(), 1);
}

} // namespace
