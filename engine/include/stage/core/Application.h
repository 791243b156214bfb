#pragma once
// The game's application object derives from this. The host's first surface creates it and calls
// `run`; the host's life-cycle events reach it through the two background/foreground steps.
//
// One instance per process: the constructor registers it as `shared()`, the destructor unregisters it.

namespace stage {

class Application {
  public:
    /// The live application object, or null.
    static Application* shared();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// Set up the view and run the first scene. Returns false when the game cannot start.
    virtual bool applicationDidFinishLaunching() = 0;
    /// The host went to the background.
    virtual void applicationDidEnterBackground() = 0;
    /// The host is coming back to the foreground.
    virtual void applicationWillEnterForeground() = 0;

    /// Starts the application: calls the launch step. Returns whether it succeeded.
    bool run();

  protected:
    Application();
};

} // namespace stage
