#include "GameApplication.h"
#include "FakeStoreBackend.h"
#include "GameManager.h"
#include "RendererEntry.h"
#include "SplashLayer.h"
#include "TestPaths.h"

#include <stage/core/NotificationCenter.h>
#include <stage/io/FileUtils.h>
#include <stage/io/Image.h>
#include <stage/nodes/ColorLayer.h>
#include <stage/nodes/Sprite.h>
#include <stage/render/SoftwareRenderer.h>
#include <stage/render/Texture.h>
#include <stage/scene/Director.h>
#include <stage/scene/GraphicsView.h>
#include <stage/scene/Scene.h>
#include <stage/store/StoreService.h>
#include <stage/testing/TestHost.h>

#include <SDL2/SDL.h>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <tuple>
#include <vector>

namespace {

using stage::Director;
using stage::GraphicsView;
using stage::ResolutionPolicy;

// The store as the launch sees it: notes, at each call, how far the launch has come.
class LaunchWatchingStore : public testing_support::FakeStoreBackend {
  public:
    // The note is taken before the base call, so it shows the state the game had set up on entry,
    // not what the backend did with the call.
    void initialize(const std::string& secret, const std::string& folder) override {
        note("initialize");
        FakeStoreBackend::initialize(secret, folder);
    }
    void openStore() override {
        note("openStore");
        FakeStoreBackend::openStore();
    }
    std::vector<std::string> steps;

  private:
    // Turns a call into one comparable string, such as "openStore receiver no-view": the call,
    // whether an event handler is registered, and whether the director has a graphics view yet.
    void note(const std::string& call) {
        steps.push_back(call + (stage::StoreService::eventHandler() ? " receiver" : " no-receiver") +
                        (Director::shared().graphicsView() ? " view" : " no-view"));
    }
};

class Launch : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::TestHost::reset();
        stage::FileUtils::shared().setWritablePath(data.path());
        previousRoot = stage::FileUtils::shared().resourceRoot();
        stage::FileUtils::shared().setResourceRoot(resources.path());
        // Both pictures must exist before a launch, since the splash picks one by scale. The tests
        // tell them apart by texture name, not by size.
        ASSERT_TRUE(stage::Image(4, 6).saveToFile(resources.path() + "Default.png"));
        ASSERT_TRUE(stage::Image(8, 12).saveToFile(resources.path() + "Default@2x.png"));
        auto watching = std::make_unique<LaunchWatchingStore>();
        // The raw pointer is taken before the move gives the backend away. It is only good until
        // TearDown replaces the backend.
        store = watching.get();
        stage::StoreService::setBackend(std::move(watching));
        // The game manager is shared and the fixture does not rebuild it, so a language left by an
        // earlier test is cleared here.
        std::strcpy(GameManager::sharedGameManager()->language, "");
    }
    void TearDown() override {
        // Shutdown comes first, while the store backend is still installed. Some tests have
        // already shut down by now, so a second call has to be harmless.
        RendererEntry::shutdown();
        stage::TestHost::reset();
        stage::StoreService::setBackend(nullptr);
        stage::FileUtils::shared().setResourceRoot(previousRoot);
    }

    // Starts the game on a surface of this size and runs its first frame.
    void launch(int width, int height) {
        RendererEntry::surfaceReady(width, height);
        RendererEntry::frame();
    }
    // Gives the only child of the running scene, or null when there is no scene or it has some
    // other number of children.
    static stage::Node* splash() {
        stage::Scene* scene = Director::shared().runningScene();
        return scene && scene->childCount() == 1 ? scene->children()[0] : nullptr;
    }

    testing_support::ScratchFolder data;
    testing_support::ScratchFolder resources;
    std::string previousRoot;
    LaunchWatchingStore* store = nullptr;
};

TEST_F(Launch, FrameSizeChoosesScaleSplashPictureAndFitPolicy) {
    struct Row {
        int width, height;
        // The frame size expected afterwards. It differs from the surface size only in the row
        // without a width.
        float frameWidth, frameHeight;
        float contentScale;
        const char* picture;
        ResolutionPolicy policy;
    };
    // Scale and policy are separate choices. A height above 640 gives scale 2 and the @2x picture;
    // height divided by width of at least 1.4 gives NoBorder. So 480x640 has ratio 1.33 and gets
    // ExactFit at scale 1, while 800x1120 sits right on 1.4 and still gets NoBorder.
    const Row rows[] = {
        {320, 480, 320, 480, 1.0f, "Default.png", ResolutionPolicy::NoBorder},      // ratio 1.5
        {480, 640, 480, 640, 1.0f, "Default.png", ResolutionPolicy::ExactFit},      // 640 is not above 640
        {800, 1280, 800, 1280, 2.0f, "Default@2x.png", ResolutionPolicy::NoBorder}, // ratio 1.6
        {800, 1120, 800, 1120, 2.0f, "Default@2x.png", ResolutionPolicy::NoBorder}, // exactly 1.4
        {0, 0, 480, 800, 2.0f, "Default@2x.png", ResolutionPolicy::NoBorder},       // no width: 480 x 800
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.width) + "x" + std::to_string(row.height));
        launch(row.width, row.height);
        const GraphicsView& view = GraphicsView::shared();
        EXPECT_EQ(view.frameSize().width, row.frameWidth);
        EXPECT_EQ(view.frameSize().height, row.frameHeight);
        EXPECT_EQ(Director::shared().contentScaleFactor(), row.contentScale);
        EXPECT_EQ(view.designResolutionSize().width, 320);
        EXPECT_EQ(view.designResolutionSize().height, 480);
        EXPECT_EQ(view.resolutionPolicy(), row.policy);

        stage::Node* layer = splash();
        ASSERT_NE(dynamic_cast<SplashLayer*>(layer), nullptr);
        ASSERT_EQ(layer->childCount(), 1u);
        auto* picture = dynamic_cast<stage::Sprite*>(layer->children()[0]);
        ASSERT_NE(picture, nullptr);
        ASSERT_NE(picture->texture(), nullptr);
        // The texture name carries a folder in front, so only its end is compared; the slash makes
        // the whole file name count.
        EXPECT_TRUE(picture->texture()->name().ends_with(std::string("/") + row.picture))
            << picture->texture()->name();
        EXPECT_EQ(picture->anchorPoint().x, 0);
        EXPECT_EQ(picture->anchorPoint().y, 0);
        EXPECT_EQ(picture->position().x, 0);
        EXPECT_EQ(picture->position().y, 0);
        EXPECT_FALSE(Director::shared().displaysStats());
        EXPECT_DOUBLE_EQ(Director::shared().frameInterval(), 1.0 / 60);

        // Each row needs a launch from nothing. Without the shutdown the next surface would count
        // as a returning one and only restore graphics.
        RendererEntry::shutdown();
        stage::TestHost::reset();
    }
}

TEST_F(Launch, TheStoreIsInitialisedThenOpenedWithItsReceiverBeforeAnythingElse) {
    launch(480, 800);
    // The order matters: initialize runs before the receiver is registered, openStore after it,
    // and both before the director has a view.
    EXPECT_EQ(store->steps,
              (std::vector<std::string>{"initialize no-receiver no-view", "openStore receiver no-view"}));
    EXPECT_NE(stage::StoreService::eventHandler(), nullptr);
    EXPECT_STRNE(GameManager::sharedGameManager()->language, "");
    EXPECT_NE(splash(), nullptr);
    EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
}

TEST_F(Launch, ASecondSurfaceRestoresGraphicsAndCreatesNothing) {
    launch(480, 800);
    stage::Application* application = stage::Application::shared();
    stage::Scene* firstScene = Director::shared().runningScene();
    int posted = 0;
    stage::NotificationCenter::shared().addObserver(this, "event_come_to_foreground",
                                                    [&](stage::Ref*) { ++posted; });

    // With the game already running, a surface of the same size takes the restore path, which
    // posts the foreground event once.
    RendererEntry::surfaceReady(480, 800);
    RendererEntry::frame();
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(stage::Application::shared(), application);
    EXPECT_EQ(Director::shared().runningScene(), firstScene);
    EXPECT_EQ(Director::shared().sceneStackSize(), 1u);
    EXPECT_EQ(store->steps.size(), 2u) << "the store was set up a second time";
    // The observer's lambda refers to the local counter, so it must be gone before this function
    // returns.
    stage::NotificationCenter::shared().removeAllObservers(this);
}

// A host that asks for the device's graphics chip where there is none (SDL's dummy video has no
// accelerated renderer) still gets its frames, drawn in software and copied as before.
TEST_F(Launch, DrawingOnADeviceWithoutAGraphicsChipFallsBackToSoftware) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    struct Row {
        RendererEntry::Drawing wanted;
        const char* what;
    };
    for (const Row& row : {Row{RendererEntry::Drawing::Software, "software asked for"},
                           Row{RendererEntry::Drawing::Device, "the device asked for"},
                           Row{RendererEntry::Drawing::DeviceKeepingFrames, "a keeping device asked for"}}) {
        SCOPED_TRACE(row.what);
        stage::TestHost::reset();
        RendererEntry::surfaceReady(48, 80, row.wanted);
        RendererEntry::frame();
        EXPECT_FALSE(RendererEntry::drawsOnDevice());
        std::vector<std::uint32_t> pixels(48 * 80, 0);
        EXPECT_TRUE(RendererEntry::copyFrame(pixels.data(), 48, 80));
        EXPECT_EQ(pixels[0] >> 24, 0xFFu) << "the frame copied, opaque";
        RendererEntry::shutdown();
    }
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
}

// The browser's page turns into its canvas's byte order only the box a copy says it brought up to
// date: that box holds every pixel that changed.
TEST_F(Launch, CopyingAFrameTellsTheBoxAroundWhatChanged) {
    launch(48, 80);
    std::vector<std::uint32_t> pixels(48 * 80, 0);
    stage::FrameArea copied;
    ASSERT_TRUE(RendererEntry::copyFrame(pixels.data(), 48, 80, &copied));
    EXPECT_EQ(std::tie(copied.left, copied.top, copied.right, copied.bottom), std::make_tuple(0, 0, 48, 80))
        << "the first copy is whole";
    ASSERT_TRUE(RendererEntry::copyFrame(pixels.data(), 48, 80, &copied));
    EXPECT_TRUE(copied.left >= copied.right || copied.top >= copied.bottom) << "nothing changed since";

    const std::vector<std::uint32_t> before = pixels;
    stage::ColorLayer* square = stage::ColorLayer::create({255, 0, 0, 255}, stage::Size(100, 100));
    square->setPosition(stage::Vec2(200, 300));
    Director::shared().runningScene()->addChild(square);
    ASSERT_TRUE(RendererEntry::frame());
    ASSERT_TRUE(RendererEntry::copyFrame(pixels.data(), 48, 80, &copied));
    int changed = 0;
    for (int y = 0; y < 80; ++y) {
        for (int x = 0; x < 48; ++x) {
            if (pixels[y * 48 + x] == before[y * 48 + x]) continue;
            ++changed;
            EXPECT_TRUE(x >= copied.left && x < copied.right && y >= copied.top && y < copied.bottom)
                << "pixel " << x << "," << y << " changed outside the box";
        }
    }
    EXPECT_GT(changed, 0);
    EXPECT_LT((copied.right - copied.left) * (copied.bottom - copied.top), 48 * 80 / 4)
        << "the square's box only";
}

TEST_F(Launch, BackgroundStopsTheFrameLoopAndForegroundStartsItAgain) {
    launch(480, 800);
    const double clock = Director::shared().clock();
    RendererEntry::pause();
    EXPECT_FALSE(Director::shared().isAnimating());
    // A frame asked for while paused must not move the clock, which is why an exact comparison is
    // right here.
    RendererEntry::frame();
    EXPECT_EQ(Director::shared().clock(), clock);
    RendererEntry::resume();
    EXPECT_TRUE(Director::shared().isAnimating());
    RendererEntry::frame();
    EXPECT_GT(Director::shared().clock(), clock);
}

TEST_F(Launch, ShutdownUnregistersTheStoreReceiver) {
    launch(480, 800);
    RendererEntry::shutdown();
    EXPECT_EQ(stage::StoreService::eventHandler(), nullptr);
    EXPECT_EQ(stage::Application::shared(), nullptr);
}

TEST(RegionTable, RegionCodesPickTheirLanguageAndAnythingElseGetsEnglish) {
    // The match is exact: lower case, longer, shorter and empty codes all fall back to "en". "US"
    // and "AU" have codes of their own, unlike "CA", which falls back.
    const std::pair<const char*, const char*> rows[] = {
        {"RU", "ru"}, {"US", "us"}, {"GB", "en"}, {"AU", "au"}, {"FR", "fr"}, {"IT", "it"},  {"DE", "de"},
        {"ru", "en"}, {"gb", "en"}, {"UA", "en"}, {"CA", "en"}, {"", "en"},   {"RUS", "en"}, {"R", "en"},
    };
    for (const auto& [region, language] : rows) {
        EXPECT_STREQ(GameApplication::languageForRegion(region), language) << "region " << region;
    }
}

} // namespace
