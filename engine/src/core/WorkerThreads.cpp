#include "core/WorkerThreads.h"

namespace stage {

WorkerThreads::WorkerThreads(int count) {
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { run(); });
}

WorkerThreads::~WorkerThreads() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        dropped.swap(queued_);
    }
    workArrived_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
    // `dropped` goes here, on the caller's thread, with whatever its work holds.
}

void WorkerThreads::post(std::function<void()> work) {
    {
        std::lock_guard lock(mutex_);
        queued_.push_back(std::move(work));
    }
    workArrived_.notify_one();
}

void WorkerThreads::run() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            workArrived_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
            if (stopping_) break;
            work = std::move(queued_.front());
            queued_.pop_front();
        }
        work();
    }
}

} // namespace stage
