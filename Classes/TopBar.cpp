#include "TopBar.h"

#include "AdsManager.h"
#include "BindingAssert.h"
#include "CoinPacks.h"
#include "GameManager.h"
#include "StoreDialogLayer.h"

#include <stage/Director.h>
#include <stage/SoundEngine.h>

namespace {

constexpr const char* kSource = "jni/../../Classes/TopBar";

void showNumber(stage::Label* label, int value) {
    if (label) label->setString(std::to_string(value));
}

void setShown(stage::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

TopBar::TopBar() {
    setBackKeyEnabled(true);
}

TopBar* TopBar::create() {
    auto* bar = new TopBar();
    bar->autorelease();
    return bar;
}

void TopBar::updateLevelScoreMoney(int level, int score, int coins) {
    showNumber(m_levelLabel.get(), level);
    showNumber(m_scoreLabel.get(), score);
    showNumber(m_moneyLabel.get(), coins);
}

std::string TopBar::itemIdFromTag(int index) {
    return ::itemIdFromTag(index);
}

// ---- layout binding -----------------------------------------------------------------------------

bool TopBar::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    if (target != this) return false;
    if (name == "m_levelLabel") {
        bindChecked(m_levelLabel, value, kSource, 33);
    } else if (name == "m_scoreLabel") {
        bindChecked(m_scoreLabel, value, kSource, 34);
    } else if (name == "m_moneyLabel") {
        bindChecked(m_moneyLabel, value, kSource, 35);
    } else if (name == "m_soundOffButton") {
        bindChecked(m_soundOffButton, value, kSource, 37);
    } else if (name == "m_soundOnButton") {
        bindChecked(m_soundOnButton, value, kSource, 38);
    } else {
        return false;
    }
    return true;
}

stage::MenuHandler TopBar::resolveMenuSelector(stage::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onGoBack:") return [this](stage::Node* sender) { onGoBack(sender); };
    if (name == "onOpenBoard:") return [this](stage::Node* sender) { onOpenBoard(sender); };
    if (name == "onOpenStore:") return [this](stage::Node* sender) { onOpenStore(sender); };
    if (name == "onClick:") return [this](stage::Node* sender) { onClick(sender); };
    return {};
}

// ---- entering and the sound buttons -------------------------------------------------------------

void TopBar::onEnterTransitionFinished() {
    Layer::onEnterTransitionFinished();
    for (stage::Label* label : {m_levelLabel.get(), m_scoreLabel.get(), m_moneyLabel.get()})
        if (label) label->setAnchorPoint({0, 0.45f});
    if (GameManager::soundOn == 1) {
        showSoundOn();
    } else {
        showSoundOff();
    }
}

void TopBar::showSoundOn() {
    stage::SoundEngine::shared().setEffectsVolume(1);
    setShown(m_soundOffButton.get(), true);
    setShown(m_soundOnButton.get(), false);
}

void TopBar::showSoundOff() {
    stage::SoundEngine& sounds = stage::SoundEngine::shared();
    sounds.stopAllEffects();
    sounds.setEffectsVolume(0);
    setShown(m_soundOffButton.get(), false);
    setShown(m_soundOnButton.get(), true);
}

void TopBar::onClick(stage::Node*) {
    if (GameManager::touchState > 0) return;
    // Nothing is saved here: the setting reaches the save file with the next save.
    if (m_soundOffButton && m_soundOffButton->isVisible()) {
        showSoundOff();
        GameManager::soundOn = 0;
    } else {
        showSoundOn();
        GameManager::soundOn = 1;
    }
}

// ---- the other buttons --------------------------------------------------------------------------

void TopBar::onOpenBoard(stage::Node*) {
    if (GameManager::checking || GameManager::touchState > 0) return;
    stage::SoundEngine::shared().playEffect("sounds/click.mp3");
    AdsManager::showLeaderboard(GameManager::sharedGameManager()->getScore());
}

void TopBar::onGoBack(stage::Node*) {
    // Unlike the back key, the button leaves without saving.
    if (GameManager::touchState > 0 || GameManager::checking || GameManager::imageScaled) return;
    stage::Director::shared().popScene();
}

void TopBar::onOpenStore(stage::Node*) {
    if (GameManager::touchState > 0 || GameManager::checking) return;
    StoreDialogLayer::open(&TopBar::itemIdFromTag);
}
