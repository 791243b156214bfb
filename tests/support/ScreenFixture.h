#pragma once
// The game's real screens in the headless engine: a test host with a manual clock, the shipped
// resources, a recording sound backend, an in-memory store and a scratch data folder. The one game
// screen of the "process" is let go after each test, so every test builds its own.

#include "FakeStoreBackend.h"
#include "GameStateFixture.h"

#include <stage/io/Image.h>
#include <stage/scene/Director.h>
#include <stage/scene/Scene.h>
#include <stage/testing/RecordingSoundBackend.h>
#include <stage/testing/TestHost.h>

#include <optional>
#include <string>

class GameLayer;
class MainMenuLayer;
class SplashLayer;

namespace testing_support {

/// The colour at design point (x, y), counted from the top left, of a capture `scale` pixels per point.
inline stage::Image::Pixel pixelAt(const stage::Image& image, float scale, float x, float y) {
    return image.pixel(static_cast<int>(x * scale), static_cast<int>(y * scale));
}

class ScreenTest : public GameStateTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// Runs a splash for `contentUrl` as the first scene and its first frame (the request goes out).
    SplashLayer* startSplash(const std::string& contentUrl);
    /// Waits (in real time, bounded) until the word-list request's completion has run.
    void waitForWordList() const;
    /// From a started splash: waits for the request, then plays until the menu has faded in and
    /// opened.
    MainMenuLayer* splashToMenu();
    /// The running scene's first child as a `T`, or null (also null during a fade).
    template <class T> T* runningLayer() const {
        stage::Scene* scene = stage::Director::shared().runningScene();
        if (!scene || scene->childCount() == 0) return nullptr;
        return dynamic_cast<T*>(scene->children()[0]);
    }

    /// Starts in `language` with no content server and plays on to the menu (the word table and the
    /// save file are read on the way).
    MainMenuLayer* startToMenu(const char* language = "en");
    /// Puts the current word's downloaded pictures into the data folder, all but `leaveOut` of them.
    void providePictures(int leaveOut = 0) const;
    /// Plays `level` from the menu: the game state is taken as restored, the pictures are there.
    GameLayer* playLevel(MainMenuLayer& menu, int level);

    /// Taps the menu's play button and plays the fade; gives the game screen on stage.
    GameLayer* pressPlay(MainMenuLayer& menu);
    /// A tap on `node`'s centre.
    void tapNode(const stage::Node& node);
    /// The running scene drawn into `width` x `height` pixels, also written beside the build as
    /// screens/<name>.png so it can be looked at.
    stage::Image captureScreen(const std::string& name, int width, int height) const;
    /// The host's frame as the player sees it (frame size and fit policy) after one more frame, also
    /// written as screens/<name>.png.
    stage::Image captureFrame(const std::string& name);

    std::optional<stage::TestHost> host;
    stage::RecordingSoundBackend* sounds = nullptr;
    FakeStoreBackend* store = nullptr;

  private:
    std::string previousResourceRoot_;
};

} // namespace testing_support
