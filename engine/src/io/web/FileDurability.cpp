// In the browser the writable folder lives in memory; the page keeps a copy of each file in IndexedDB
// (host/web's "storage.js") and loads them back before the game starts. The game's frames wait while a
// copy is on its way, so nothing the player sees runs ahead of what is kept.

#include "io/FileDurability.h"

#include <emscripten.h>

namespace stage {

void keepRenameDurable(const std::string& path) {
    // The page's storage is on the main thread; a download's body step, which keeps the pictures it
    // writes, runs on a worker thread in the threads build, and waits here until the copy is asked for.
    // clang-format off
    MAIN_THREAD_EM_ASM({ Module.lexiviewStorage.keep(UTF8ToString($0)); }, path.c_str());
    // clang-format on
}

} // namespace stage
