#pragma once
// Work handed to the main thread from any other thread (HTTP completions, store events).
// `post` may be called from any thread; `drain` runs on the main thread at the start of a frame and
// runs what was posted, in posting order. Work posted while draining waits for the next drain.

#include <functional>

namespace stage {

class MainThreadQueue {
  public:
    static void post(std::function<void()> work);
    /// Runs everything posted so far. Main thread only. Returns how many items ran.
    static int drain();
};

} // namespace stage
