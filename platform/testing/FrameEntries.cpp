// Entries for the tests that compare frames of two builds at the same moment of the game: its clock
// held, so that only the test moves it; the screen's timelines started again, so that a looping one
// (the menu's pulse) stands at the same point in both; the letter pool's shuffle seeded from a fixed
// time instead of the wall clock's; and the frame copied as the desktop host copies it. Nothing of the
// game calls them.

#include "Guarded.h"
#include "PoolShuffle.h"
#include "RendererEntry.h"
#include "TestEntry.h"

#include <stage/layout/AnimationManager.h>
#include <stage/scene/Director.h>
#include <stage/scene/Node.h>
#include <stage/scene/Scene.h>

#include <cstdint>

namespace {

void restartTimelinesBelow(stage::Node& node) {
    if (auto* animation = dynamic_cast<stage::AnimationManager*>(node.userObject())) {
        const std::string running = animation->runningTimeline();
        if (!running.empty()) animation->runTimeline(running);
    }
    for (stage::Node* child : node.children())
        restartTimelinesBelow(*child);
}

} // namespace

extern "C" {

/// Holds the game's clock (`held` non-zero) or lets it run again: see RendererEntry::holdClock.
LEXIVIEW_TEST_ENTRY void lexiview_test_holdClock(int held) {
    platform::guardedVoid("lexiview_test_holdClock", [&] { RendererEntry::holdClock(held != 0); });
}

/// Starts every running timeline of the running scene again from its beginning.
LEXIVIEW_TEST_ENTRY void lexiview_test_restartTimelines() {
    platform::guardedVoid("lexiview_test_restartTimelines", [] {
        if (stage::Scene* scene = stage::Director::shared().runningScene()) restartTimelinesBelow(*scene);
    });
}

/// Runs `count` frames of the frame interval at once, held clock or not, as the host's frames would
/// (none while the game is in the background), then marks the picture changed, so that the host's next
/// frame draws and shows it.
LEXIVIEW_TEST_ENTRY void lexiview_test_runFrames(int count) {
    platform::guardedVoid("lexiview_test_runFrames", [&] {
        stage::Director& director = stage::Director::shared();
        for (int frame = 0; frame < count; ++frame)
            director.mainLoop(static_cast<float>(director.frameInterval()));
        stage::Director::markChanged();
    });
}

/// Seeds every later shuffle of the letter pool from `seconds` instead of the wall clock.
LEXIVIEW_TEST_ENTRY void lexiview_test_fixShuffle(long seconds) {
    platform::guardedVoid("lexiview_test_fixShuffle", [&] { fixShuffleSeconds(seconds); });
}

/// Brings `argb` (`width` × `height` words, top row first) up to the last frame: see
/// RendererEntry::copyFrame. Returns 1, or 0 when there is no frame of that size.
LEXIVIEW_TEST_ENTRY int lexiview_test_copyFrame(std::uint32_t* argb, int width, int height) {
    return platform::guarded("lexiview_test_copyFrame",
                             [&] { return RendererEntry::copyFrame(argb, width, height); })
               ? 1
               : 0;
}

/// Seconds of game time run so far.
LEXIVIEW_TEST_ENTRY double lexiview_test_gameClock() {
    return platform::guarded(
        "lexiview_test_gameClock", [] { return stage::Director::shared().clock(); }, -1.0);
}

} // extern "C"
