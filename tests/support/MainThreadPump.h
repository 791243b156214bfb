#pragma once
// Waits for work that other threads post to the main thread, such as a real HTTP exchange with a
// TestHttpServer. The limit only keeps a broken test from hanging; never assert on how long it took.

#include <chrono>
#include <functional>

namespace testing_support {

/// Drains `stage::MainThreadQueue` until `done()` holds or `limit` has passed. Returns `done()`.
bool drainMainThreadUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds limit = std::chrono::seconds(20));

} // namespace testing_support
