#pragma once
// A player of the real game in the headless engine, for benchmarks: it launches the game with no
// content server (the word-list request is refused at once, as with no network), taps its way from the
// menu onto the game screen, spells words on the pool's tiles and waits through screens, all on the
// test host's manual clock.
//
//     stage::TestHost host({.frameSize = {480, 800}});
//     GameApplication application;
//     HeadlessPlayer player(host);
//     if (!player.launchToMenu(application) || !player.playFromMenu()) return;
//
// Threading: the benchmark's thread, which is the engine's main thread.

#include "stage/scene/Director.h"
#include "stage/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

class GameApplication;

namespace stage {
class Node;
class TestHost;
} // namespace stage

namespace bench_support {

/// Nothing can listen on port 0: a request there is refused at once.
inline constexpr const char* kNoContentServer = "http://127.0.0.1:0";

/// The running scene's first child as a `T`, or null (also during a scene change).
template <class T> T* runningLayer() {
    stage::Scene* scene = stage::Director::shared().runningScene();
    if (!scene || scene->childCount() == 0 || stage::Director::shared().isInTransition()) return nullptr;
    return dynamic_cast<T*>(scene->children()[0]);
}

/// Names the game's settings and points them (data folder, content address, region) at a benchmark's own.
void useBenchEnvironment(const std::string& dataFolder);

class HeadlessPlayer {
  public:
    explicit HeadlessPlayer(stage::TestHost& host) : host_(host) {}

    /// Runs the application: the splash is the running scene afterwards, its first frame not yet run.
    bool launch(GameApplication& application);
    /// From the splash: the refused word-list request, the fade and the menu's opening.
    bool splashToMenu();
    bool launchToMenu(GameApplication& application) { return launch(application) && splashToMenu(); }
    /// Taps the menu's play button and waits until the game screen has settled.
    bool playFromMenu();

    /// Taps the current word's letters on the pool, each tile flying home to its slot before the next.
    bool spellWord();
    /// Spells the word and waits through the level-complete screen back to the game screen.
    bool playLevel();
    /// Taps a visible pool tile that shows `letter`; false when none does.
    bool tapTile(const std::string& letter);
    /// Taps answer slot `index`, which sends its tile home; false when there is no such slot.
    bool tapSlot(int index);
    void tapCentre(const stage::Node& node);

    /// Frames until `done`, at most `seconds` of game time; whether `done` came.
    bool runUntil(const std::function<bool()>& done, double seconds);
    /// Frames until the game screen is on stage, then its entering timelines and any rate-us dialog.
    bool settleOnGameScreen();

  private:
    stage::TestHost& host_;
};

} // namespace bench_support
