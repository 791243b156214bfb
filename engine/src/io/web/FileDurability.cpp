// In the browser the writable folder lives in memory; the page keeps a copy of each file in IndexedDB
// (host/web's "storage.js") and loads them back before the game starts. The game's frames wait while a
// copy is on its way, so nothing the player sees runs ahead of what is kept.

#include "io/FileDurability.h"

#include <emscripten.h>

namespace stage {

namespace {
// clang-format off
EM_JS(void, stage_storage_keep, (const char* path), {
    Module.lexiviewStorage.keep(UTF8ToString(path));
});
// clang-format on
} // namespace

void keepRenameDurable(const std::string& path) {
    stage_storage_keep(path.c_str());
}

} // namespace stage
