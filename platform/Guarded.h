#pragma once
// Entry points run the library's work inside these, so that no exception crosses back into the host.

#include <stage/core/Log.h>

#include <exception>
#include <utility>

namespace platform {

// Runs `work`, turning any exception into one log line and `fallback`.
template <class Work, class Result = decltype(std::declval<Work>()())>
Result guarded(const char* entry, Work work, Result fallback = Result()) noexcept {
    try {
        return work();
    } catch (const std::exception& error) {
        STAGE_LOG_ERROR("lexiview", "%s failed: %s", entry, error.what());
    } catch (...) {
        STAGE_LOG_ERROR("lexiview", "%s failed", entry);
    }
    return fallback;
}

template <class Work> void guardedVoid(const char* entry, Work work) noexcept {
    guarded(
        entry,
        [&] {
            work();
            return true;
        },
        false);
}

} // namespace platform
