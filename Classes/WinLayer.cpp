#include "WinLayer.h"

#include "BoardGeometry.h"
#include "CharactersContainer.h"
#include "GameLayer.h"
#include "GameManager.h"
#include "LetterLayer.h"
#include "MemberTable.h"
#include "PictureLocation.h"

#include <stage/actions/CompositeActions.h>
#include <stage/actions/InstantActions.h>
#include <stage/actions/IntervalActions.h>
#include <stage/core/Log.h>
#include <stage/io/FileUtils.h>
#include <stage/layout/LayoutReader.h>
#include <stage/scene/Director.h>
#include <stage/sound/SoundEngine.h>

#include <cstdio>

namespace {

constexpr const char* kSource = "jni/../../Classes/WinLayer";
constexpr int kStarCount = 3;
constexpr std::size_t kWordRowTiles = 8;
constexpr float kStarInterval = 0.5f;
constexpr float kStarTint = 0.2f;
constexpr float kStarsToLeaving = 3.0f;
constexpr float kWinToExit = 0.7f;

// Each opened picture costs 150 points: none gives 550, one 400, two 250 and three 100.
int scoreGained(int openedImages) {
    return 550 - 150 * openedImages;
}

// One opened picture already halves the coins; further ones cost nothing more.
int coinsGained(int openedImages) {
    return openedImages == 0 ? 30 : 15;
}

std::string signedAmount(int amount) {
    // Sixteen bytes hold the plus sign, the longest 32-bit int (11 characters) and the NUL.
    char text[16];
    std::snprintf(text, sizeof text, "+%d", amount);
    return text;
}

/// The child at `position` counted from 1, or null.
stage::Node* nthChild(stage::Node& parent, std::size_t position) {
    // Position 0 has to be refused before the subtraction, because an unsigned 0 - 1 would wrap to
    // a huge index.
    return position >= 1 && position <= parent.childCount() ? parent.children()[position - 1] : nullptr;
}

} // namespace

WinLayer::WinLayer() {
    setBackKeyEnabled(true);
}

WinLayer* WinLayer::build() {
    stage::NodeLoaderLibrary library = stage::NodeLoaderLibrary::withEngineLoaders();
    library.registerLoader("WinLayer", WinLayerLoader::loader());
    library.registerLoader("CharactersContainer", CharactersContainerLoader::loader());
    stage::LayoutReader reader(library);
    stage::LayoutRead read = reader.readFile(kLayoutFile);
    auto* win = dynamic_cast<WinLayer*>(read.root.get());
    // The cast gives null both for a missing root and for one of another type; only the second is
    // logged here.
    if (!win) {
        if (read.root) STAGE_LOG_ERROR("WinLayer", "%s: the root is not a WinLayer", kLayoutFile);
        return nullptr;
    }
    // The layer takes its own reference, so the manager is still there for popSelf to run "Win"
    // after `read` is gone.
    win->setAnimationManager(read.animationManager.get());
    read.animationManager->runTimeline("Enter");
    return win;
}

// A label's present text serves as the lookup key, so this belongs before anything else changes
// those texts. A child that is not a label, or a key without an entry, is left as it is.
void WinLayer::localise(const stage::Dictionary& table) {
    if (stage::Node* background = nthChild(*this, 1)) background->setAnchorPoint({0, 0});
    for (std::size_t position = 3; position <= 5; ++position) {
        auto* label = dynamic_cast<stage::Label*>(nthChild(*this, position));
        if (!label) continue;
        if (const auto text = table.text(label->string())) label->setString(*text);
    }
    stage::Node* holder = nthChild(*this, 6);
    if (stage::Node* glow = holder ? nthChild(*holder, 1) : nullptr) glow->setAnchorPoint({0.5f, 0.5f});
}

bool WinLayer::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<WinLayer> kMembers[] = {
        boundMember<&WinLayer::m_scoreLabel>("m_scoreLabel", 21),
        boundMember<&WinLayer::m_moneyLabel>("m_moneyLabel", 22),
        boundMember<&WinLayer::mAnimationManager>("mAnimationManager", 23),
    };
    return bindByTable<WinLayer>(*this, kMembers, target, name, value, kSource);
}

// ---- the reward ---------------------------------------------------------------------------------

void WinLayer::onEnterTransitionFinished() {
    Layer::onEnterTransitionFinished();
    stage::SoundEngine::shared().playEffect("sounds/win.mp3");
    starSoundIndex = 1;

    GameManager& game = *GameManager::sharedGameManager();
    // The opened count and the word have to be read before nextLevel() below, or the screen would
    // show the next level's values.
    const int opened = game.getOpenedImagesCount();
    if (m_scoreLabel) m_scoreLabel->setString(signedAmount(scoreGained(opened)));
    if (m_moneyLabel) m_moneyLabel->setString(signedAmount(coinsGained(opened)));
    const unsigned letterCount = game.getCorrectWord().letterCount;
    for (stage::Node* child : children()) {
        if (child->childCount() == kStarCount)
            animateStars(*child, opened);
        else if (child->childCount() == kWordRowTiles)
            showWord(*child, letterCount);
    }
    game.lexiView();
    game.nextLevel();
}

// Expects exactly three children, which the caller has checked. With one picture opened, stars 1
// and 2 are earned (i <= 2) and star 3 turns black; with three or more, none is earned.
void WinLayer::animateStars(stage::Node& group, int openedImages) {
    for (int i = 1; i <= kStarCount; ++i) {
        stage::Node* star = group.children()[i - 1];
        auto* emitter = dynamic_cast<stage::ParticleEmitter*>(star->childByTag(kEmitterTag));
        const bool earned = i <= kStarCount - openedImages;
        const float wait = kStarInterval * i;
        const stage::Color3B tint = earned ? stage::Color3B::White : stage::Color3B{0, 0, 0};
        star->runAction(
            stage::Sequence::create({stage::Delay::create(wait), stage::TintTo::create(kStarTint, tint)}));

        // A star without an emitter carries the sequence itself, so the third star's exit timer
        // runs either way.
        stage::Node* clock = emitter ? static_cast<stage::Node*>(emitter) : star;
        auto* timing = stage::Sequence::create({stage::Delay::create(wait)});
        if (earned && emitter) {
            // Holds the sparkles back until animateStar resets the emitter at this star's turn.
            emitter->stop();
            timing = stage::Sequence::create(
                {timing, stage::Call::create([this, emitter] { animateStar(emitter); })});
        }
        // Added whether or not the third star is earned, since this is what closes the screen: 1.5
        // s of waiting plus 3 s, then popSelf adds 0.7 s.
        if (i == kStarCount)
            timing = stage::Sequence::create(
                {timing, stage::Delay::create(kStarsToLeaving), stage::Call::create([this] { popSelf(); })});
        clock->runAction(timing);
    }
}

void WinLayer::showWord(stage::Node& row, unsigned letterCount) const {
    stage::Node* first = row.childByTag(0);
    // The tile tagged 0 supplies the width used for the whole row; without it the width counts as
    // 0.
    const LetterRow geometry{row.contentSize().width, first ? first->contentSize().width : 0};
    const float y = row.contentSize().height / 2;
    const GameManager& game = *GameManager::sharedGameManager();
    for (unsigned k = 0; k < kWordRowTiles; ++k) {
        stage::Node* tile = row.childByTag(static_cast<int>(k));
        if (!tile) continue;
        tile->setVisible(k < letterCount);
        // Also keeps the slotLetters index below the word's length.
        if (k >= letterCount) continue;
        tile->setPosition(geometry.centreX(letterCount, k), y);
        if (auto* label = dynamic_cast<stage::Label*>(tile->childByTag(LetterLayer::kLetterLabelTag)))
            label->setString(game.slotLetters[k]);
    }
}

// Runs for earned stars only, so the index counts them: it reaches 4 after the third, and a level
// with fewer stars never gets there.
void WinLayer::animateStar(stage::ParticleEmitter* emitter) {
    char sound[32];
    std::snprintf(sound, sizeof sound, "sounds/star%d.mp3", starSoundIndex);
    ++starSoundIndex;
    stage::SoundEngine::shared().playEffect(sound);
    // The third star of three gets the glittering run on top.
    if (starSoundIndex == 4) stage::SoundEngine::shared().playEffect("sounds/star4.mp3");
    emitter->reset();
}

// ---- leaving ------------------------------------------------------------------------------------

void WinLayer::popSelf() {
    // The exit is timed separately from the timeline, so the screen still leaves when no animation
    // manager was set.
    if (mAnimationManager) mAnimationManager->runTimeline("Win");
    runAction(stage::Sequence::create(
        {stage::Delay::create(kWinToExit), stage::Call::create([this] { beforeExit(); })}));
}

bool WinLayer::checkImageFile(std::string_view name) {
    return downloadedPictureExists(GameManager::sharedGameManager()->language, name);
}

bool WinLayer::nextPicturesPresent() {
    const GameManager& game = *GameManager::sharedGameManager();
    // Levels up to this one need no look at the disk.
    if (game.getLevel() <= lastShippedPictureLevel(game.language)) return true;
    // One missing picture is enough to send the player to the downloader.
    for (const auto& picture : game.getCurrentWord().images)
        if (!checkImageFile(picture)) return false;
    return true;
}

void WinLayer::beforeExit() {
    const stage::RefPtr<WinLayer> keepAlive(this); // leaving removes this layer from its scene
    stage::Director::shared().popScene();
    if (nextPicturesPresent()) return;
    // The downloader takes this screen's place; its finishing pops back to the game screen.
    removeFromParent(true);
    // A null or differently typed node fails the cast, and then no downloader is opened.
    if (auto* game = dynamic_cast<GameLayer*>(GameManager::nodeGameLayer)) game->showLoadLayer();
}
