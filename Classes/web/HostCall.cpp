// The host's methods in the browser are the page's (host/web's "host-calls.js"), called by name with
// the texts as strings.

#include "HostCall.h"

#include <emscripten.h>

#include <vector>

namespace {
// clang-format off
EM_JS(void, web_host_call, (const char* method, const char* const* texts, int count), {
    const call = Module.lexiviewHostCalls && Module.lexiviewHostCalls[UTF8ToString(method)];
    if (!call) return;
    const words = [];
    for (let i = 0; i < count; ++i) words.push(UTF8ToString(HEAPU32[(texts >> 2) + i]));
    call(...words);
});
// clang-format on
} // namespace

void callHost(const char* method, const char*, std::initializer_list<const char*> texts) {
    const std::vector<const char*> words(texts);
    web_host_call(method, words.data(), static_cast<int>(words.size()));
}
