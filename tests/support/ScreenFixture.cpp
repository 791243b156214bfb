#include "ScreenFixture.h"

#include "MainThreadPump.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "SplashLayer.h"

#include <stage/AnimationManager.h>
#include <stage/FileUtils.h>
#include <stage/HttpClient.h>
#include <stage/MessageBox.h>
#include <stage/StoreService.h>

#include <gtest/gtest.h>

namespace testing_support {

void ScreenTest::SetUp() {
    host.emplace();
    GameStateTest::SetUp();
    previousResourceRoot_ = stage::FileUtils::shared().resourceRoot();
    stage::FileUtils::shared().setResourceRoot(resourcesPath());
    sounds = &stage::RecordingSoundBackend::install();
    store = FakeStoreBackend::install();
    stage::MessageBox::clearRecord();
}

void ScreenTest::TearDown() {
    stage::HttpClient::shared().shutdown();
    host.reset();
    if (stage::Node* game = GameManager::nodeGameLayer) {
        GameManager::nodeGameLayer = nullptr;
        game->removeFromParent();
        game->release();
    }
    stage::AutoreleasePool::drain();
    stage::StoreService::setBackend(nullptr);
    stage::SoundEngine::shared().shutdown();
    stage::FileUtils::shared().setResourceRoot(previousResourceRoot_);
    GameStateTest::TearDown();
}

SplashLayer* ScreenTest::startSplash(const std::string& contentUrl) {
    SplashLayer* splash = SplashLayer::create({.contentUrl = contentUrl});
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(splash);
    stage::Director::shared().runWithScene(scene);
    host->advanceFrame();
    return splash;
}

void ScreenTest::waitForWordList() const {
    ASSERT_TRUE(drainMainThreadUntil([] { return stage::HttpClient::shared().pendingCount() == 0; }));
}

MainMenuLayer* ScreenTest::splashToMenu() {
    waitForWordList();
    host->advanceSeconds(0.1 + 0.5 + 0.05); // the wait after the request, then the fade
    return runningLayer<MainMenuLayer>();
}

GameLayer* ScreenTest::pressPlay(MainMenuLayer& menu) {
    stage::Node* play = childAtPath(&menu, {3, 0, 1});
    EXPECT_NE(play, nullptr);
    if (!play) return nullptr;
    tapNode(*play);
    host->advanceSeconds(0.5 + 0.05);
    return runningLayer<GameLayer>();
}

void ScreenTest::tapNode(const stage::Node& node) {
    const stage::Size size = node.contentSize();
    host->tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

} // namespace testing_support
