#include "stage/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace stage {

namespace {
std::mutex& queueMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::function<void()>>& pending() {
    static std::vector<std::function<void()>> work;
    return work;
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
    for (auto& work : batch) work();
    return static_cast<int>(batch.size());
}

} // namespace stage
