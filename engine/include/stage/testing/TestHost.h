#pragma once
// A headless host for tests: a manual clock, touches and back-key presses injected by hand, node lookup
// by tag path, and the message-box record. Nothing draws unless a test installs a frame renderer.
//
// Constructing a test host resets the engine and attaches the shared graphics view; destroying it resets
// the engine again, so every test starts with an empty director.

#include "stage/core/Geometry.h"
#include "stage/platform/MessageBox.h"
#include "stage/scene/GraphicsView.h"

#include <initializer_list>
#include <vector>

namespace stage {

class Node;
class Scene;

struct TestHostOptions {
    /// The host surface in pixels. Default 320 x 480.
    Size frameSize{320, 480};
    /// The game's design resolution in points. Default 320 x 480.
    Size designSize{320, 480};
    /// Default exact fit.
    ResolutionPolicy policy = ResolutionPolicy::ExactFit;
    /// Default 1.
    float contentScaleFactor = 1;
    /// Seconds per frame. Default 1/60.
    double frameInterval = 1.0 / 60;
};

class TestHost {
  public:
    explicit TestHost(TestHostOptions options = {});
    ~TestHost();
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;

    /// Leaves the engine as a fresh process would have it: no scenes, no queued work, no actions,
    /// no observers, an empty message-box record and a blank graphics view.
    static void reset();

    // ---- clock ----------------------------------------------------------------------------------
    /// Runs one frame of the frame interval; returns whether anything visible changed.
    bool advanceFrame();
    void advanceFrames(int count);
    /// Runs as many frames as `seconds` takes at the frame interval (rounded up).
    void advanceSeconds(double seconds);
    double clock() const;

    // ---- input ----------------------------------------------------------------------------------
    /// Touches at design points.
    void touchDown(Vec2 location, int id = 0);
    void touchMove(Vec2 location, int id = 0);
    void touchUp(Vec2 location, int id = 0);
    void touchCancel(int id = 0);
    /// Down and up at the same point, between two frames.
    void tap(Vec2 location);
    /// A tap at host pixels (origin top left), converted as the platform entry converts them.
    void tapAtPixels(Vec2 hostPixels);
    void pressBack();

    // ---- looking ------------------------------------------------------------------------------------
    /// Follows child tags from `from` (default: the running scene, or the incoming scene during a fade).
    /// Null when any step is missing.
    Node* nodeByTagPath(std::initializer_list<int> tags, Node* from = nullptr) const;
    const std::vector<MessageBoxMessage>& messageBoxes() const;

  private:
    double frameInterval_;
};

} // namespace stage
