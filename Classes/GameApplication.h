#pragma once
// The game's application object: the launch steps (store, graphics view, splash picture, language,
// first scene) and the pause/resume of the frame loop when the host goes to the background.
//
// One per process, made by the first renderer initialisation. It owns the store's event receiver.
// Threading: main thread.

#include "EventHandler.h"

#include <stage/core/Application.h>

#include <memory>
#include <string>

class SplashLayer;

class GameApplication : public stage::Application {
  public:
    GameApplication();
    /// Unregisters the store's event receiver and deletes it.
    ~GameApplication() override;

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    /// The language code for a region code from the host, compared exactly ("RU" gives "ru", "GB"
    /// gives "en"); a region outside the table gets "en".
    static const char* languageForRegion(const std::string& region);

  private:
    void openStore();
    static void setUpFrame();
    static void addSplashPicture(SplashLayer& splash);
    static void chooseDesignResolution();
    static void chooseLanguage();

    std::unique_ptr<EventHandler> eventHandler_;
};
