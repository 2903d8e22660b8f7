#pragma once

#include <httplib.h>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace cardservice {

/// The server's connection workers: a thread per connection being served, started on demand up to
/// a maximum, so that a few slow or idle clients cannot hold every worker while ordinary requests
/// wait. Connections beyond the maximum queue until a worker is free.
class WorkerPool : public httplib::TaskQueue {
public:
    explicit WorkerPool(std::size_t maximumWorkers);
    ~WorkerPool() override;
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void enqueue(std::function<void()> task) override;
    /// Runs what is queued, then joins every worker; later tasks are dropped.
    void shutdown() override;

private:
    void work();

    const std::size_t maximumWorkers_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<std::function<void()>> tasks_;
    std::vector<std::thread> workers_;
    std::size_t idleWorkers_ = 0;
    bool shuttingDown_ = false;
};

} // namespace cardservice
