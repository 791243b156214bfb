#pragma once
// The game's application object: the launch steps (store, graphics view, splash picture, language,
// first scene) and the pause/resume of the frame loop when the host goes to the background.
//
// One per process, made by the first renderer initialisation. It owns the store's event receiver.
// Threading: main thread.

#include "EventHandler.h"

#include <stage/core/Application.h>
#include <stage/scene/GraphicsView.h>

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
    /// How a frame of that size shows the design: exact fit below a height-to-width ratio of 1.4,
    /// else no border.
    static stage::ResolutionPolicy fitPolicyFor(stage::Size frame);
    /// Gives the splash its picture for the frame's density, and sets that density.
    static void addSplashPicture(SplashLayer& splash);
    /// The art's density for a frame: 2 above 640 pixels high, else 1.
    static float contentScaleFor(stage::Size frame);
    /// The 320 x 480 design on the graphics view's frame, fitted as `fitPolicyFor` says. The launch and
    /// the layout previewer set the screen up through these.
    static void chooseDesignResolution();

  private:
    void openStore();
    static void setUpFrame();
    static void chooseLanguage();

    std::unique_ptr<EventHandler> eventHandler_;
};
