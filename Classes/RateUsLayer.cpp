#include "RateUsLayer.h"

#include "ChildPath.h"
#include "DialogLayout.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "InterfaceJNI.h"
#include "Localisation.h"
#include "TopBar.h"

#include <stage/scene/Director.h>

namespace {

constexpr int kBonusCoins = 100;
constexpr float kTextSize = 20;
constexpr stage::Size kFirstLabelBox{220, 50};
constexpr stage::Size kMainButtonSize{180, 60};
/// The places the layout's contract fixes: the root's second child holds, at its second place, the
/// group of the two labels and the coin; the root's third child is the main button.
constexpr ChildPath<3> kFixedFirstLabel{1, 1, 0};
constexpr ChildPath<3> kFixedSecondLabel{1, 1, 1};
constexpr ChildPath<3> kFixedCoinNode{1, 1, 2};
constexpr ChildPath<1> kFixedMainButton{2};

void moveRight(stage::Node& node, float points) {
    node.setPosition(node.position() + stage::Vec2(points, 0));
}

void centreTitle(stage::ControlButton& button) {
    if (stage::Label* title = button.titleLabel()) title->setAnchorPoint({0.5f, 0.5f});
}

/// The congratulation with the level written over the first "50" of its text.
std::string levelCompletedText(const stage::Dictionary& table, int level) {
    // At level 30 the first "50" becomes "30"; a translation without "50" is returned unchanged.
    std::string text = localisedText(table, "50_lvl_completed");
    if (const std::size_t at = text.find("50"); at != std::string::npos)
        text.replace(at, 2, std::to_string(level));
    return text;
}

} // namespace

RateUsLayer::RateUsLayer() {
    setBackKeyEnabled(true);
}

void RateUsLayer::showOn(GameLayer& gameLayer) {
    ++GameManager::touchState;
    const stage::LayoutRead read = readDialogLayout(kLayoutFile, "DialogLayer", RateUsLayerLoader::loader());
    auto* dialog = dialogAtRoot<RateUsLayer>(read, kLayoutFile);
    if (!dialog) {
        stage::Director::shared().end();
        return;
    }
    // Filled before `addChild`, so the dialog joins the game screen with its texts and sizes
    // already in place.
    dialog->showBonusForm(GameManager::sharedGameManager()->getLevel());
    takeTouchesBeforeMenus(*dialog);
    gameLayer.addChild(dialog);
    if (read.animationManager) read.animationManager->runTimeline("Enter");
}

// ---- the layout's pieces ------------------------------------------------------------------------

stage::Label* RateUsLayer::firstLabel() {
    return dynamic_cast<stage::Label*>(childAtPath(this, kFixedFirstLabel));
}

stage::Label* RateUsLayer::secondLabel() {
    return dynamic_cast<stage::Label*>(childAtPath(this, kFixedSecondLabel));
}

stage::Node* RateUsLayer::coinNode() {
    return childAtPath(this, kFixedCoinNode);
}

stage::ControlButton* RateUsLayer::mainButton() {
    return dynamic_cast<stage::ControlButton*>(childAtPath(this, kFixedMainButton));
}

// ---- the two forms ------------------------------------------------------------------------------

void RateUsLayer::showBonusForm(int level) {
    // Halves the current width, and the shifts below add to the current positions, so a second
    // call on the same dialog would halve and shift again.
    setContentSize({contentSize().width / 2, contentSize().height});
    const stage::Dictionary table = loadLocalTable();
    if (stage::Label* first = firstLabel()) {
        first->setDimensions(kFirstLabelBox);
        first->setString(levelCompletedText(table, level));
        first->setFontSize(kTextSize);
    }
    // The coin follows the bonus text, however long the language makes it.
    float coinShift = 0;
    if (stage::Label* second = secondLabel()) {
        second->setString(localisedText(table, "lvl_bonus"));
        // Measured after the text is set but before the font size changes; both shifts depend on
        // that order. A width of 120 moves the label by 10 and the coin by 32 + 12 = 44.
        const float width = second->contentSize().width;
        moveRight(*second, width / 12);
        coinShift = width / 10;
        second->setFontSize(kTextSize);
    }
    if (stage::Node* coin = coinNode()) moveRight(*coin, 32 + coinShift);
    if (stage::ControlButton* button = mainButton()) {
        button->setContentSize(kMainButtonSize);
        button->setPreferredSize(kMainButtonSize);
        centreTitle(*button);
    }
}

void RateUsLayer::showRateForm() {
    const stage::Dictionary table = loadLocalTable();
    if (stage::Label* first = firstLabel()) {
        first->setString(localisedText(table, "if_u_like"));
        first->setFontSize(kTextSize);
    }
    if (stage::Label* second = secondLabel()) {
        second->setString(localisedText(table, "rate_us"));
        second->setFontSize(kTextSize);
        moveRight(*second, 5);
    }
    if (stage::Node* coin = coinNode()) coin->setVisible(false);
    if (stage::ControlButton* button = mainButton()) {
        button->setTitleForState(localisedText(table, "btn_rate"), stage::ControlState::Normal);
        centreTitle(*button);
    }
}

// Safe to reach from either button, since any non-zero `rated` returns at once. The money is added
// before the top bar is redrawn, so the bar gets the new sum, and `rated` is set before the save,
// so the coins and the mark that they were paid go into the same save.
void RateUsLayer::payBonus() {
    if (GameManager::rated != 0) return;
    GameManager& game = *GameManager::sharedGameManager();
    game.addMoney(kBonusCoins);
    // The coins show at once: this dialog brings no new pass of the game screen.
    if (auto* screen = dynamic_cast<GameLayer*>(parent()); screen && screen->getTopBar())
        screen->getTopBar()->updateLevelScoreMoney(game.getLevel(), game.getScore(), game.getMoney());
    GameManager::rated = 1;
    game.saveGameToFile();
}

// ---- layout binding -----------------------------------------------------------------------------

stage::ControlHandler RateUsLayer::resolveControlSelector(stage::Ref* target, const std::string& name) {
    // Only names aimed at this dialog are resolved; anything else gets an empty handler. The
    // lambdas hold a bare `this`, so they must not be called after the dialog is gone.
    if (target != this) return {};
    if (name == "onClick:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onClick(sender, event); };
    if (name == "onClose:")
        return [this](stage::Node* sender, stage::ControlEvent event) { onClose(sender, event); };
    return {};
}

// ---- buttons and the back key -------------------------------------------------------------------

void RateUsLayer::onClick(stage::Node*, stage::ControlEvent) {
    playClickSound();
    if (pressCounter == 0) {
        payBonus();
        showRateForm();
    } else {
        InterfaceJNI::openMarket();
        close();
    }
    ++pressCounter;
}

void RateUsLayer::onClose(stage::Node*, stage::ControlEvent) {
    playClickSound();
    closeOrAskForRating();
}

void RateUsLayer::onBackKey() {
    closeOrAskForRating();
}

void RateUsLayer::closeOrAskForRating() {
    // Once the bonus is paid `rated` is 1, so a first close shows the request and a second one
    // closes.
    if (GameManager::rated == 1) {
        close();
        return;
    }
    payBonus();
    showRateForm();
    // Makes the next press of the main button open the market instead of running the bonus step
    // again.
    pressCounter = 1;
}

void RateUsLayer::close() {
    GameManager::touchState = 0;
    removeDialog(*this);
}
