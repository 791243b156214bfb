// Work for the worker threads in the browser builds without threads, which a page that is not
// cross-origin isolated runs: each piece runs at once on the main thread, with the same results. The
// threads build keeps the engine's own worker threads.

#include "core/WorkerThreads.h"

namespace stage {

WorkerThreads::WorkerThreads(int) {}

WorkerThreads::~WorkerThreads() = default;

void WorkerThreads::post(std::function<void()> work) {
    work();
}

} // namespace stage
