#include "ScreenFixture.h"

#include "ClosedPort.h"
#include "MainThreadPump.h"

#include "ChildPath.h"
#include "GameLayer.h"
#include "MainMenuLayer.h"
#include "PictureLocation.h"
#include "SplashLayer.h"

#include <stage/io/FileUtils.h>
#include <stage/io/Image.h>
#include <stage/layout/AnimationManager.h>
#include <stage/net/HttpClient.h>
#include <stage/platform/MessageBox.h>
#include <stage/render/RenderTarget.h>
#include <stage/render/SoftwareRenderer.h>
#include <stage/store/StoreService.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace testing_support {

void ScreenTest::SetUp() {
    host.emplace();
    GameStateTest::SetUp();
    // Tests of many rows start each row afresh in the same data folder.
    for (const auto& entry : std::filesystem::directory_iterator(stage::FileUtils::shared().writablePath()))
        std::filesystem::remove_all(entry.path());
    // The resource root is process-wide, so the old one is kept for TearDown to put back.
    previousResourceRoot_ = stage::FileUtils::shared().resourceRoot();
    stage::FileUtils::shared().setResourceRoot(resourcesPath());
    sounds = &stage::RecordingSoundBackend::install();
    store = FakeStoreBackend::install();
    stage::MessageBox::clearRecord();
}

void ScreenTest::TearDown() {
    // Network work stops first, then the engine goes, and only then the game screen, which the
    // static pointer keeps alive beyond its scene. The backends follow, so `store` and `sounds`
    // must not be used after this.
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
    SplashLayer* splash = stage::create<SplashLayer>(SplashOptions{.contentUrl = contentUrl});
    stage::Scene* scene = stage::Scene::create();
    scene->addChild(splash);
    stage::Director::shared().runWithScene(scene);
    host->advanceFrame();
    return splash;
}

void ScreenTest::waitForWordList() const {
    // A failed assertion returns only from this function; splashToMenu carries on and may find no
    // menu.
    ASSERT_TRUE(drainMainThreadUntil([] { return stage::HttpClient::shared().pendingCount() == 0; }));
}

MainMenuLayer* ScreenTest::splashToMenu() {
    waitForWordList();
    // The last 0.05 s is slack: at exactly 0.6 s the fade might still be the running scene, and
    // runningLayer would give null.
    host->advanceSeconds(0.1 + 0.5 + 0.05); // the wait after the request, then the fade
    auto* menu = runningLayer<MainMenuLayer>();
    host->advanceSeconds(1.2); // the menu's opening animation, which brings the play button in
    return menu;
}

MainMenuLayer* ScreenTest::startToMenu(const char* language) {
    // A caller may pass game().language itself. The pointers are then equal and the copy is
    // skipped, since strcpy on overlapping buffers is undefined.
    if (language != game().language) std::strcpy(game().language, language); // callers may pass it back
    startSplash(closedContentUrl()); // nothing listens there: the request fails at once
    return splashToMenu();
}

void ScreenTest::providePictures(int leaveOut) const {
    const GameManager& state = *GameManager::sharedGameManager();
    const WordData word = state.getCurrentWord();
    // The pictures left out are the first ones: with leaveOut 1, images[0] gets no file and the
    // rest do.
    for (std::size_t i = leaveOut; i < word.images.size(); ++i) {
        const std::string path =
            stage::FileUtils::shared().writablePath() + pictureFileName(state.language, word.images[i]);
        // A blank 8 x 8 picture is enough, as the file only has to exist and decode under the
        // expected name.
        stage::Image(8, 8).saveToFile(path, {.format = stage::ImageType::Jpeg});
    }
}

GameLayer* ScreenTest::playLevel(MainMenuLayer& menu, int level) {
    GameManager::restore = true;
    // The level is set before providePictures, which writes files for the current word only.
    GameManager::level = level;
    providePictures();
    return pressPlay(menu);
}

GameLayer* ScreenTest::pressPlay(MainMenuLayer& menu) {
    // Child positions in the menu's layout: a change to the order of its nodes has to be followed
    // here.
    stage::Node* play = childAtPath(&menu, {3, 0, 1});
    EXPECT_NE(play, nullptr);
    if (!play) return nullptr;
    tapNode(*play);
    // Half a second for the fade and a little over, so that the game's scene is the running one
    // when it is looked up.
    host->advanceSeconds(0.5 + 0.05);
    return runningLayer<GameLayer>();
}

void ScreenTest::tapNode(const stage::Node& node) {
    const stage::Size size = node.contentSize();
    // The tap goes through the host at a point on screen, so unlike DialogTest::pressButton it may
    // land on whatever covers the node.
    host->tap(node.convertToWorldSpace({size.width / 2, size.height / 2}));
}

namespace {
void saveBesideBuild(const stage::Image& image, const std::string& name) {
    const std::string folder = std::string(LEXIVIEW_BINARY_DIR) + "/screens/";
    std::filesystem::create_directories(folder);
    image.saveToFile(folder + name + ".png");
}
} // namespace

stage::Image ScreenTest::captureScreen(const std::string& name, int width, int height) const {
    std::optional<stage::Image> image =
        stage::captureToImage(*stage::Director::shared().runningScene(), {.width = width, .height = height});
    EXPECT_TRUE(image.has_value());
    // The failure is already recorded; a 1 x 1 image lets the caller go on without an optional.
    if (!image) return stage::Image(1, 1);
    saveBesideBuild(*image, name);
    return *image;
}

stage::Image ScreenTest::captureFrame(const std::string& name) {
    stage::Director& director = stage::Director::shared();
    director.setFrameRenderer(std::make_unique<stage::SoftwareRenderer>());
    // Marks the scene as changed so that the next frame is drawn even when nothing in it has
    // moved.
    stage::Director::markChanged();
    host->advanceFrame();
    const auto& renderer = dynamic_cast<const stage::SoftwareRenderer&>(*director.frameRenderer());
    // The image is taken while the renderer is still installed, because `renderer` refers to an
    // object the director gives up on the next line.
    stage::Image image = renderer.frameBuffer().toImage();
    director.setFrameRenderer(nullptr); // headless again: later frames draw nothing
    saveBesideBuild(image, name);
    return image;
}

} // namespace testing_support
