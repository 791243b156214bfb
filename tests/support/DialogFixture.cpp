#include "DialogFixture.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "RateUsLayer.h"

#include <stage/core/MainThreadQueue.h>
#include <stage/store/StoreService.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace testing_support {

namespace {

// Forty levels of the same word, each with pictures of its own names.
std::string fortyLevels() {
    std::string rows;
    for (int level = 1; level <= DialogTest::kLevels; ++level) {
        const std::string picture = "l" + std::to_string(level) + "p";
        // Level 3 gives "team teamxyzbcdfghj l3p1 l3p2 l3p3 l3p4", so no two levels share a
        // picture file.
        rows += "team teamxyzbcdfghj " + picture + "1 " + picture + "2 " + picture + "3 " + picture + "4\n";
    }
    return rows;
}

} // namespace

void DialogTest::SetUp() {
    ScreenTest::SetUp();
    stage::StoreService::setEventHandler(&storeEvents);
    stage::MainThreadQueue::drain();
    useLanguage("en");
}

void DialogTest::TearDown() {
    // The receiver is a member of this fixture, so the service must let go of it before the
    // fixture is destroyed.
    stage::StoreService::setEventHandler(nullptr);
    ScreenTest::TearDown();
}

void DialogTest::useLanguage(const char* language) {
    loadWords(language, fortyLevels());
}

void DialogTest::letGoOfGameScreen() {
    // The shared pointer is cleared before the node leaves its parent, so nothing reached from
    // here finds a half-removed screen. The release gives up the hold that went with the pointer,
    // and the drain lets go of autoreleased objects.
    if (stage::Node* screen = GameManager::nodeGameLayer) {
        GameManager::nodeGameLayer = nullptr;
        screen->removeFromParent();
        screen->release();
    }
    stage::AutoreleasePool::drain();
}

GameLayer* DialogTest::showGameScreen(int level) {
    if (GameManager::nodeGameLayer) {
        // A fresh engine and a fresh game screen, as a new process would have them.
        host.reset();
        letGoOfGameScreen();
        host.emplace();
    }
    GameManager::level = level;
    providePictures();
    GameLayer* screen = GameLayer::buildShared();
    // ASSERT_NE cannot be used in a function that returns a value, so the failure is recorded and
    // null goes back to the caller.
    EXPECT_NE(screen, nullptr);
    if (!screen) return nullptr;
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(screen);
    stage::Director::shared().runWithScene(scene);
    host->advanceFrame();
    return screen;
}

void DialogTest::settle() {
    host->advanceSeconds(0.6);
}

void DialogTest::pressButton(stage::ControlButton& button) {
    const stage::Size size = button.contentSize();
    stage::Touch touch;
    touch.location = button.convertToWorldSpace({size.width / 2, size.height / 2});
    // The end of the touch is sent only if the button took its beginning.
    if (button.onTouchBegan(touch)) button.onTouchEnded(touch);
}

RateUsLayer* DialogTest::rateUsOn(GameLayer& screen) {
    for (stage::Node* child : screen.children())
        if (auto* dialog = dynamic_cast<RateUsLayer*>(child)) return dialog;
    return nullptr;
}

stage::Node& DialogTest::part(stage::Node* from, std::initializer_list<std::size_t> path) {
    stage::Node* node = childAtPath(from, path);
    // The result is a reference and cannot be null, so a missing node ends the test by exception.
    if (!node) throw std::logic_error("the layout lacks a node the test needs");
    return *node;
}

int DialogTest::clicks() const {
    // Counts from the start of the recording, so a test of one press compares the number before
    // and after.
    return static_cast<int>(std::count_if(sounds->plays().begin(), sounds->plays().end(),
                                          [](const auto& play) { return play.path == "sounds/click.mp3"; }));
}

} // namespace testing_support
