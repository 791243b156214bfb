#include "GameLayer.h"

#include "AdsManager.h"
#include "AttentionWiggle.h"
#include "ChildPath.h"
#include "GameLoaders.h"
#include "GameManager.h"
#include "LoadLayer.h"
#include "MemberTable.h"
#include "PictureLocation.h"
#include "QVImageLayer.h"
#include "StoreCoins.h"
#include "TopBar.h"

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

constexpr const char* kSource = "jni/../../Classes/GameLayer";

// Leaving stops the wiggles alone: the buttons also grow in by the layout's "Enter" timeline, and a
// screen that leaves at once (a quick dialog, a near downloader) must not freeze them half grown.
constexpr int kShakeTag = 4711;
/// The hint and share buttons, which the layout's contract places as the first two items of the menu
/// that is the fifth child's first child.
constexpr ChildPath<3> kFixedFirstShakeNode{4, 0, 0};
constexpr ChildPath<3> kFixedSecondShakeNode{4, 0, 1};

/// The attention wiggle of a button, swinging 10 degrees.
stage::Sequence* shake(float wait, stage::FiniteTimeAction* then = nullptr) {
    stage::Sequence* wiggle = attentionWiggle(wait, 10);
    if (then) wiggle = stage::Sequence::create({wiggle, then});
    wiggle->setTag(kShakeTag);
    return wiggle;
}

} // namespace

GameLayer::GameLayer() {
    setBackKeyEnabled(true);
}

GameLayer* GameLayer::buildShared() {
    if (GameManager::nodeGameLayer) return dynamic_cast<GameLayer*>(GameManager::nodeGameLayer);
    stage::LayoutReader reader(gameScreenLoaderLibrary());
    stage::LayoutRead read = reader.readFile(kLayoutFile);
    auto* layer = dynamic_cast<GameLayer*>(read.root.get());
    if (!layer) {
        if (read.root) STAGE_LOG_ERROR("GameLayer", "%s: the root is not a GameLayer", kLayoutFile);
        return nullptr;
    }
    layer->retain(); // the one game screen lives as long as the process
    GameManager::nodeGameLayer = layer;
    layer->setAnimationManager(read.animationManager.get());
    return layer;
}

// ---- layout binding -----------------------------------------------------------------------------

bool GameLayer::bindMember(stage::Ref* target, const std::string& name, stage::Ref* value) {
    static constexpr BoundMember<GameLayer> kMembers[] = {
        boundMember<&GameLayer::m_imageLayer>("m_imageLayer", 27),
        boundMember<&GameLayer::mAnimationManager>("mAnimationManager", 29),
        boundMember<&GameLayer::m_topBar>("m_topBar", 30),
    };
    return bindByTable<GameLayer>(*this, kMembers, target, name, value, kSource);
}

stage::MenuHandler GameLayer::resolveMenuSelector(stage::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onOpenHintStore:") return [this](stage::Node* sender) { onOpenHintStore(sender); };
    if (name == "onOpenFriendsDialog:") return [this](stage::Node* sender) { onOpenFriendsDialog(sender); };
    return {};
}

// ---- entering the stage -------------------------------------------------------------------------

int GameLayer::countMissingPictures() {
    GameManager& game = *GameManager::sharedGameManager();
    if (game.getLevel() <= lastShippedPictureLevel(game.language)) return 0;
    int missing = 0;
    for (const auto& picture : game.getCurrentWord().images)
        if (!downloadedPictureExists(game.language, picture)) ++missing;
    return missing;
}

void GameLayer::onEnter() {
    missingPictureCount = countMissingPictures();
    if (missingPictureCount == 0) {
        Layer::onEnter();
        return;
    }
    // The screen stays inert under the downloader; its finishing brings the next pass.
    showLoadLayer();
}

void GameLayer::onEnterTransitionFinished() {
    if (missingPictureCount != 0) return;
    Layer::onEnterTransitionFinished();

    GameManager& game = *GameManager::sharedGameManager();
    // The pictures can be in place while the downloader that brought them still fetches the levels
    // ahead (a near server answers before its push applies): its batch count is not ours to clear.
    if (!LoadLayer::openDownloader()) GameManager::loaded = -1;
    if (GameManager::afterOfferWall) {
        game.loadGameFromFile();
        takeStoreCoins();
        GameManager::afterOfferWall = false;
    }
    if (m_imageLayer) m_imageLayer->setTopBar(m_topBar.get());
    if (m_topBar) m_topBar->updateLevelScoreMoney(game.getLevel(), game.getScore(), game.getMoney());
    if (GameManager::touchState <= 0) stage::SoundEngine::shared().playEffect("sounds/game.mp3");

    findShakeNodes();
    startShaking();
    applyAdvertRule();
    applyRateUsRule();
}

void GameLayer::findShakeNodes() {
    // A place that finds no node leaves its field as it was.
    if (stage::Node* node = childAtPath(this, kFixedFirstShakeNode)) firstShakeNode = node;
    if (stage::Node* node = childAtPath(this, kFixedSecondShakeNode)) secondShakeNode = node;
}

void GameLayer::startShaking() {
    if (secondShakeNode) secondShakeNode->setRotation(0);
    if (firstShakeNode) firstShakeNode->setRotation(0);
    if (secondShakeNode) secondShakeNode->runAction(shake(10.0f));
    if (firstShakeNode)
        firstShakeNode->runAction(shake(10.3f, stage::Call::create([this] { stopActionsCallback(); })));
}

void GameLayer::stopActionsCallback() {
    if (!firstShakeNode || !secondShakeNode) return;
    firstShakeNode->stopAllActions();
    secondShakeNode->stopAllActions();
}

void GameLayer::applyAdvertRule() const {
    // Levels 30, 45, 60 and so on, once per level: the flag comes back with the next level.
    const int level = GameManager::sharedGameManager()->getLevel();
    if (!GameManager::mopubShow || level % 15 != 0 || level <= 29) return;
    GameManager::mopubShow = false;
    AdsManager::mopubShowFullscreen();
}

void GameLayer::applyRateUsRule() {
    const int level = GameManager::sharedGameManager()->getLevel();
    if (level < 20 || level % 10 != 0 || GameManager::rated != 0) return;
    runAction(stage::Sequence::create(
        {stage::Delay::create(0.1f), stage::Call::create([this] { showRateLayer(); })}));
}

// ---- leaving and the back key -------------------------------------------------------------------

void GameLayer::onExitTransitionStarted() {
    if (secondShakeNode) secondShakeNode->stopActionByTag(kShakeTag);
    if (firstShakeNode) firstShakeNode->stopActionByTag(kShakeTag);
    Layer::onExitTransitionStarted();
}

void GameLayer::onBackKey() {
    if (GameManager::touchState > 0 || GameManager::checking || GameManager::imageScaled) return;
    GameManager::sharedGameManager()->saveGameToFile();
    stage::Director::shared().popScene();
}
