#include "GameApplication.h"

#include "GameManager.h"
#include "HostActivity.h"
#include "SplashLayer.h"

#include <stage/io/Settings.h>
#include <stage/nodes/Sprite.h>
#include <stage/platform/JniSupport.h>
#include <stage/scene/Director.h>
#include <stage/scene/GraphicsView.h>
#include <stage/scene/Scene.h>
#include <stage/store/StoreService.h>

#include <cstdio>

namespace {

using stage::Director;
using stage::GraphicsView;

constexpr float kDefaultFrameWidth = 480;
constexpr float kDefaultFrameHeight = 800;
constexpr float kHighResolutionAbove = 640; // frame heights above this get the 2x splash
// Height divided by width; frames squarer than this are fitted exactly.
constexpr float kExactFitBelowRatio = 1.4f;
constexpr float kDesignWidth = 320;
constexpr float kDesignHeight = 480;

struct RegionLanguage {
    const char* region;
    const char* language;
};
// Tried in this order; "US" has its own variant, Britain gets the international English one.
constexpr RegionLanguage kRegionLanguages[] = {
    {"RU", "ru"}, {"US", "us"}, {"GB", "en"}, {"AU", "au"}, {"FR", "fr"}, {"IT", "it"}, {"DE", "de"},
};
constexpr const char* kLanguageOutsideTheTable = "en";

// The settings may name a region instead of the host's (LEXIVIEW_REGION).
std::string regionCode() {
    const std::string& chosen = stage::Settings::shared().region;
    // An empty setting means no choice was made, so the host's region applies. If the host gives
    // none either, the empty code matches no table entry and the language becomes "en".
    if (!chosen.empty()) return chosen;
    return stage::JniSupport::currentRegion().value_or("");
}

} // namespace

GameApplication::GameApplication() : eventHandler_(std::make_unique<EventHandler>()) {}

GameApplication::~GameApplication() {
    // The receiver is unregistered only if it is still this object's own. The destructor body runs
    // before the member is destroyed, so the service lets go of the pointer while it is still
    // valid.
    if (stage::StoreService::eventHandler() == eventHandler_.get())
        stage::StoreService::setEventHandler(nullptr);
}

bool GameApplication::applicationDidFinishLaunching() {
    openStore();
    Director& director = Director::shared();
    director.setGraphicsView(&GraphicsView::shared());
    setUpFrame();
    director.setContentScaleFactor(2.0f);
    SplashLayer* splash = stage::create<SplashLayer>();
    addSplashPicture(*splash);
    chooseDesignResolution();
    director.setDisplayStats(false);
    director.setFrameInterval(1.0 / 60);
    chooseLanguage();
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(splash);
    director.runWithScene(scene);
    return true;
}

void GameApplication::applicationDidEnterBackground() {
    Director::shared().stopAnimation();
}

void GameApplication::applicationWillEnterForeground() {
    Director::shared().startAnimation();
}

const char* GameApplication::languageForRegion(const std::string& region) {
    // The texts are compared by content and case, and the first match wins: "GB" gives "en", while
    // "gb" matches nothing and reaches the fallback, also "en".
    for (const RegionLanguage& entry : kRegionLanguages) {
        if (region == entry.region) return entry.language;
    }
    return kLanguageOutsideTheTable;
}

void GameApplication::openStore() {
    stage::StoreService::setHostStoreClasses(HostStore::classes());
    stage::StoreService::initialize(stage::Settings::shared().storeSecret.reveal());
    stage::StoreService::setEventHandler(eventHandler_.get());
    stage::StoreService::openStore();
}

void GameApplication::setUpFrame() {
    GraphicsView& view = GraphicsView::shared();
    const stage::Size frame = view.frameSize();
    // Only the width decides: at 0 or less, both sides are replaced by the default 480 by 800.
    if (frame.width > 0) {
        view.setFrameSize(frame.width, frame.height);
    } else {
        view.setFrameSize(kDefaultFrameWidth, kDefaultFrameHeight);
    }
}

void GameApplication::addSplashPicture(SplashLayer& splash) {
    const float contentScale = contentScaleFor(GraphicsView::shared().frameSize());
    const bool highResolution = contentScale > 1;
    Director::shared().setContentScaleFactor(contentScale);
    stage::Sprite* picture = stage::Sprite::create(highResolution ? "Default@2x.png" : "Default.png");
    if (!picture) return; // logged by the sprite; the splash stays empty
    picture->setAnchorPoint({0, 0});
    splash.addChild(picture);
}

float GameApplication::contentScaleFor(stage::Size frame) {
    return frame.height > kHighResolutionAbove ? 2.0f : 1.0f;
}

stage::ResolutionPolicy GameApplication::fitPolicyFor(stage::Size frame) {
    const float ratio = frame.height / frame.width;
    return ratio < kExactFitBelowRatio ? stage::ResolutionPolicy::ExactFit
                                       : stage::ResolutionPolicy::NoBorder;
}

void GameApplication::chooseDesignResolution() {
    GraphicsView::shared().setDesignResolutionSize(kDesignWidth, kDesignHeight,
                                                   fitPolicyFor(GraphicsView::shared().frameSize()));
}

void GameApplication::chooseLanguage() {
    GameManager* game = GameManager::sharedGameManager();
    // The copy is bounded by the size of the language array and is always terminated; a longer
    // code would be cut.
    std::snprintf(game->language, sizeof game->language, "%s", languageForRegion(regionCode()));
}
