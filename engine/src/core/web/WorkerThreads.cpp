// Work for the worker threads in the browser, where the page runs without threads (it needs no
// cross-origin isolation): each piece runs at once on the main thread, with the same results.

#include "core/WorkerThreads.h"

namespace stage {

WorkerThreads::WorkerThreads(int) {}

WorkerThreads::~WorkerThreads() = default;

void WorkerThreads::post(std::function<void()> work) {
    work();
}

} // namespace stage
