#include "SplashLayer.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "GameLoaders.h"
#include "GameManager.h"
#include "Localisation.h"
#include "MainMenuLayer.h"
#include "StoreDialogLayer.h"
#include "WordListUpdate.h"

#include <stage/actions/CompositeActions.h>
#include <stage/actions/InstantActions.h>
#include <stage/actions/IntervalActions.h>
#include <stage/io/Settings.h>
#include <stage/layout/LayoutReader.h>
#include <stage/nodes/ControlButton.h>
#include <stage/scene/Director.h>
#include <stage/scene/TransitionFade.h>
#include <stage/sound/SoundEngine.h>

#include <array>

namespace {

constexpr std::array<const char*, 14> kSoundEffects = {
    "sounds/click.mp3", "sounds/game.mp3",  "sounds/right.mp3", "sounds/wrong.mp3",   "sounds/hint.mp3",
    "sounds/set.mp3",   "sounds/erase.mp3", "sounds/empty.mp3", "sounds/win.mp3",     "sounds/star1.mp3",
    "sounds/star2.mp3", "sounds/star3.mp3", "sounds/star4.mp3", "sounds/sticker.mp3",
};

/// The menu's play button, at the place the menu layout's contract fixes.
constexpr ChildPath<3> kFixedPlayButton{3, 0, 1};

} // namespace

std::string SplashOptions::defaultContentUrl() {
    return stage::Settings::shared().contentUrl;
}

SplashLayer::SplashLayer(SplashOptions options) : options_(std::move(options)) {}

// Defined here because the header only forward-declares MainMenuLayer, and releasing the RefPtr to
// it needs the full class.
SplashLayer::~SplashLayer() = default;

void SplashLayer::onEnterTransitionFinished() {
    Layer::onEnterTransitionFinished();
    requestWordList();
    after(0.1f, &SplashLayer::loadMainMenu);
}

// The wait and the call run in sequence as an action of this layer, so `step` runs on the layer
// that scheduled it.
void SplashLayer::after(float seconds, void (SplashLayer::*step)()) {
    runAction(stage::Sequence::create(
        {stage::Delay::create(seconds), stage::Call::create([this, step] { (this->*step)(); })}));
}

void SplashLayer::requestWordList() {
    stage::HttpRequest request;
    request.url = options_.contentUrl + wordListAddressPath(GameManager::sharedGameManager()->language);
    request.target = this;
    request.mostBodyBytes = GameManager::kMostWordListBytes; // a longer list could not be read whole
    request.onCompleted = [this](const stage::HttpResponse& response) {
        onHttpRequestCompleted(this, response);
    };
    stage::HttpClient::shared().send(std::move(request));
}

void SplashLayer::onHttpRequestCompleted(stage::Ref*, const stage::HttpResponse& response) {
    keepWordList(response, GameManager::sharedGameManager()->language, GameManager::savedLevel());
    after(0.1f, &SplashLayer::showMainMenu);
}

void SplashLayer::loadMainMenu() {
    mainMenuLayer_.reset();
    stage::LayoutReader reader(mainMenuLoaderLibrary());
    stage::LayoutRead menu = reader.readFile(MainMenuLayer::kLayoutFile);
    if (menu.animationManager) menu.animationManager->runTimeline("Open");

    GameManager& game = *GameManager::sharedGameManager();
    // The list on disk now is the one read; a list the request saves later counts from the next start.
    game.loadWordsData();
    game.loadGameFromFile();
    // Comes after the save file is read, so the store's balance is the last value written to the
    // bought coins.
    StoreDialogLayer::setCurrencyMoney();
    for (const char* effect : kSoundEffects)
        stage::SoundEngine::shared().preloadEffect(effect);

    // The cast gives null both when no root was read and when the root is of another class; either
    // way the application ends.
    mainMenuLayer_ = dynamic_cast<MainMenuLayer*>(menu.root.get());
    if (mainMenuLayer_) {
        mainMenuLayer_->setAnimationManager(menu.animationManager.get());
        localisePlayButton();
    } else {
        stage::Director::shared().end();
    }
    GameLayer::buildShared();
}

void SplashLayer::localisePlayButton() const {
    auto* button = dynamic_cast<stage::ControlButton*>(childAtPath(mainMenuLayer_.get(), kFixedPlayButton));
    if (!button) return;
    localiseNormalTitle(*button, loadLocalTable());
    if (stage::Label* label = button->titleLabel()) label->setAnchorPoint({0.49f, 0.51f});
}

void SplashLayer::showMainMenu() {
    if (!mainMenuLayer_) return; // the menu could not be read and the application is closing
    mainMenuScene_ = stage::Scene::create();
    mainMenuScene_->addChild(mainMenuLayer_.get());
    stage::Director::shared().replaceScene(
        stage::TransitionFade::create(0.5f, mainMenuScene_.get(), stage::Color3B::Black));
}
