#pragma once
// The first scene's layer. While it shows the splash picture (its only child) it fetches the word list
// of the game's language, loads the main menu, the game data and the one game screen, and once the
// request has finished, successfully or not, fades over to the main menu.
//
// Timing: the request goes out when the entering transition finishes; 0.1 s later the menu and the
// data are loaded; 0.1 s after the request finished the menu is shown. Both waits are actions of this
// layer and the load's starts first, so the load always comes before the menu is shown.
//
// Threading: main thread; the HTTP client delivers its completion there.

#include <stage/net/HttpClient.h>
#include <stage/scene/Layer.h>
#include <stage/scene/Scene.h>

#include <string>

class MainMenuLayer;

struct SplashOptions {
    /// The content server's base address, without a trailing '/'. Default: the content server setting.
    std::string contentUrl = defaultContentUrl();

    static std::string defaultContentUrl();
};

class SplashLayer : public stage::Layer {
  public:
    template <class T, class... Arguments> friend T* stage::create(Arguments&&...);

    void onEnterTransitionFinished() override;

    /// The word list's completion: keeps a good list, then shows the menu 0.1 s later.
    void onHttpRequestCompleted(stage::Ref* sender, const stage::HttpResponse& response);
    /// Loads the menu, the word table, the save file, the store's coins, the sounds and the game screen.
    void loadMainMenu();
    /// Replaces the splash by the menu's scene with a 0.5 s fade through black.
    void showMainMenu();

    MainMenuLayer* mainMenuLayer() const { return mainMenuLayer_.get(); }
    stage::Scene* mainMenuScene() const { return mainMenuScene_.get(); }

  protected:
    explicit SplashLayer(SplashOptions options = {});
    ~SplashLayer() override;

  private:
    void requestWordList();
    void after(float seconds, void (SplashLayer::*step)());
    void localisePlayButton() const;

    SplashOptions options_;
    stage::RefPtr<MainMenuLayer> mainMenuLayer_;
    stage::RefPtr<stage::Scene> mainMenuScene_;
};
