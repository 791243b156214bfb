#include "MainThreadPump.h"

#include "stage/core/MainThreadQueue.h"

#include <thread>

namespace testing_support {

bool drainMainThreadUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        stage::MainThreadQueue::drain();
        if (done()) return true;
        // Tested after done(), so a condition met by the last drain still counts as success.
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

} // namespace testing_support
