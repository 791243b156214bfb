#include "TopBar.h"

#include "AdsManager.h"
#include "CoinPacks.h"
#include "GameManager.h"
#include "MemberTable.h"
#include "StoreDialogLayer.h"

#include <stage/nodes/Sprite.h>
#include <stage/scene/Director.h>
#include <stage/sound/SoundEngine.h>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kSource = "jni/../../Classes/TopBar";

// Points kept free between a number and the right end of its pill, where the pill rounds off.
constexpr float kReadoutMargin = 3;
// A number gets no smaller than this share of the layout's font size; past it, it is drawn narrower.
constexpr float kSmallestFontShare = 0.7f;

// The pill a number sits in: the widest picture beside it that covers the number's left end (the icon
// in the pill does not reach that far).
const stage::Node* readoutOf(const stage::Label& label) {
    const stage::Node* readout = nullptr;
    for (const stage::Node* sibling : label.parent()->children()) {
        if (sibling == &label || !dynamic_cast<const stage::Sprite*>(sibling)) continue;
        const stage::Rect box = sibling->boundingBox();
        const float x = label.position().x;
        if (box.minX() <= x && x < box.minX() + box.size.width &&
            (!readout || box.size.width > readout->boundingBox().size.width))
            readout = sibling;
    }
    return readout;
}

// Shows `value` at `fullSize` points, or smaller where that is too wide for its pill: first a smaller
// font, down to a size still easy to read, then the digits drawn narrower. A score of nine digits or
// coins of seven still end inside the pill.
void showNumber(stage::Label* label, int value, float fullSize) {
    if (!label) return;
    label->setString(std::to_string(value));
    label->setFontSize(fullSize);
    label->setScaleX(1);
    const stage::Node* readout = label->parent() ? readoutOf(*label) : nullptr;
    if (!readout) return;
    const stage::Rect box = readout->boundingBox();
    const float room = box.minX() + box.size.width - kReadoutMargin - label->position().x;
    const float smallest = std::round(fullSize * kSmallestFontShare);
    for (float size = fullSize; label->contentSize().width > room && size > smallest;) {
        // Text width follows the size closely; the half-point steps catch what it does not.
        size = std::max(smallest,
                        std::min(size - 0.5f, std::floor(size * room / label->contentSize().width * 2) / 2));
        label->setFontSize(size);
    }
    if (label->contentSize().width > room) label->setScaleX(room / label->contentSize().width);
}

void setShown(stage::Node* node, bool visible) {
    if (node) node->setVisible(visible);
}

} // namespace

TopBar::TopBar() {
    setBackKeyEnabled(true);
}

void TopBar::updateLevelScoreMoney(int level, int score, int coins) {
    const std::array<stage::Label*, 3> labels = {m_levelLabel.get(), m_scoreLabel.get(), m_moneyLabel.get()};
    const std::array<int, 3> values = {level, score, coins};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // The layout's size is the full size; a number that was shrunk before grows back to it.
        if (labels[i] && m_fullFontSizes[i] == 0) m_fullFontSizes[i] = labels[i]->style().fontSize;
        showNumber(labels[i], values[i], m_fullFontSizes[i]);
    }
}

std::string TopBar::itemIdFromTag(int index) {
    return ::itemIdFromTag(index);
}

// ---- layout binding -----------------------------------------------------------------------------

bool TopBar::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<TopBar> kMembers[] = {
        boundMember<&TopBar::m_levelLabel>("m_levelLabel", 33),
        boundMember<&TopBar::m_scoreLabel>("m_scoreLabel", 34),
        boundMember<&TopBar::m_moneyLabel>("m_moneyLabel", 35),
        boundMember<&TopBar::m_soundOffButton>("m_soundOffButton", 37),
        boundMember<&TopBar::m_soundOnButton>("m_soundOnButton", 38),
    };
    return bindByTable<TopBar>(*this, kMembers, target, name, value, kSource);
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
