#pragma once
// Plays the part of the phone's host for the end-to-end tests: loads the library's test build with
// dlopen, hands it a 480 x 800 surface and drives it only through its exported entry points, frame by
// frame (each frame is 1/60 s of game time), with touches in host pixels and the back key.
//
// The library keeps its settings and its game for the whole process, so a process loads it once:
// run each game in its own child process (ChildProcess.h). Threading: the test's thread is the
// renderer thread.

#include "SceneView.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace e2e {

struct LaunchOptions {
    std::string dataFolder;        ///< required; the player's data folder, ending in '/'
    std::string contentUrl;        ///< required; the content server's base address
    std::string region = "GB";     ///< the device's region code; default British English ("en")
    int width = 480;               ///< surface width in pixels
    int height = 800;              ///< surface height in pixels
    int connectTimeoutSeconds = 1; ///< short, so a dead server is told quickly
    int transferTimeoutSeconds = 2;
    std::string storeSecret = ""; ///< the store's secret; default none, so bought coins last one run
    /// A Java VM (a JavaVM*) holding the host's classes, handed to the library's load entry as a
    /// phone's runtime does; default none, so the library has no host to call.
    void* javaVm = nullptr;
};

class LibraryHost {
  public:
    /// Sets the settings' environment, loads the library and initialises the renderer with the
    /// surface size. Throws std::runtime_error when the library or an entry point is missing.
    explicit LibraryHost(const LaunchOptions& options);
    /// Shuts the game down as a closing host does; the library stays loaded.
    ~LibraryHost();
    LibraryHost(const LibraryHost&) = delete;
    LibraryHost& operator=(const LibraryHost&) = delete;

    void frame();
    void runSeconds(double seconds);
    /// Runs frames until `done` holds for the scene, at most `limitSeconds` of game time (and a minute
    /// of real time, for answers from a server). Returns whether it held.
    bool runUntil(const std::function<bool(const SceneView&)>& done, double limitSeconds = 30);
    /// Runs frames until the named class is on screen with no transition running.
    bool runUntilShowing(const std::string& className, double limitSeconds = 30);

    /// Finger down and up at a point, a frame between them.
    void tap(float x, float y);
    void tap(const SceneNode& node) { tap(node.box.centreX(), node.box.centreY()); }
    void back();

    SceneView scene() const;
    bool hasEnded() const;

    // ---- the test build's clock, for frames compared with another build's (FrameEntries.cpp) ----
    void holdClock(bool held);
    void restartTimelines();
    /// Runs `count` frames at once, held clock or not.
    void runFrames(int count);
    void fixShuffle(long seconds);
    /// Brings `pixels` up to the last frame as the desktop host does: ARGB words, top row first, `width`
    /// × `height`; only what was painted since the last copy is copied. Throws when there is no such frame.
    void copyFrame(std::vector<std::uint32_t>& pixels, int width, int height);

  private:
    struct Entries;
    std::unique_ptr<Entries> entries_;
};

} // namespace e2e
