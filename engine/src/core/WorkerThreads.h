#pragma once
// A few threads that run the work posted to them, first posted first started, as many pieces at once
// as there are threads. Destroying it drops the work not started yet and waits for the work running.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace stage {

class WorkerThreads {
  public:
    explicit WorkerThreads(int count);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    /// Queues `work` for the next free thread; any thread.
    void post(std::function<void()> work);

  private:
    void run();

    std::mutex mutex_;
    std::condition_variable workArrived_;
    std::deque<std::function<void()>> queued_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

} // namespace stage
