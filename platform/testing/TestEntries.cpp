// Entries for the end-to-end tests only: a host that drives the library from outside has no other way to
// learn where the tiles and buttons it must tap are. Nothing of the game calls them.

#include "Guarded.h"
#include "TestEntry.h"

#include <stage/scene/Director.h>
#include <stage/scene/FrameRenderer.h>
#include <stage/testing/SceneDescription.h>

#include <cstring>

extern "C" {

/// Writes the running scene's description (stage/testing/SceneDescription.h) into `buffer` as a
/// NUL-terminated text, cut to fit `capacity` bytes. Returns the description's whole length in bytes, so a
/// caller whose buffer was too small can ask again; -1 on failure.
LEXIVIEW_TEST_ENTRY int lexiview_test_describeScene(char* buffer, int capacity) {
    return platform::guarded(
        "lexiview_test_describeScene",
        [&] {
            const std::string description = stage::describeRunningScene();
            if (buffer && capacity > 0) {
                const std::size_t copied = std::min(description.size(), std::size_t(capacity) - 1);
                std::memcpy(buffer, description.data(), copied);
                buffer[copied] = '\0';
            }
            return static_cast<int>(description.size());
        },
        -1);
}

/// Has the next frame drawn whole, as if every picture on the screen had changed: benchmarks time the
/// drawing of a screen that stands still with it.
LEXIVIEW_TEST_ENTRY void lexiview_test_drawWhole() {
    platform::guardedVoid("lexiview_test_drawWhole", [] {
        if (stage::FrameRenderer* renderer = stage::Director::shared().frameRenderer())
            renderer->repaintWhole();
        stage::Director::markChanged();
    });
}

} // extern "C"
