#include "stage/core/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace stage {

namespace {
// Never destroyed: a worker thread (an HTTP transfer) may still post while the process exits.
std::mutex& queueMutex() {
    static auto* mutex = new std::mutex;
    return *mutex;
}
std::vector<std::function<void()>>& pending() {
    static auto* work = new std::vector<std::function<void()>>;
    return *work;
}
} // namespace

void MainThreadQueue::post(std::function<void()> work) {
    std::lock_guard lock(queueMutex());
    pending().push_back(std::move(work));
}

int MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex());
        batch.swap(pending());
    }
    for (auto& work : batch)
        work();
    return static_cast<int>(batch.size());
}

} // namespace stage
