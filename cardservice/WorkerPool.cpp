#include "cardservice/WorkerPool.h"

namespace cardservice {

WorkerPool::WorkerPool(std::size_t maximumWorkers)
    : maximumWorkers_(maximumWorkers) {}

WorkerPool::~WorkerPool() {
    shutdown();
}

void WorkerPool::enqueue(std::function<void()> task) {
    {
        std::lock_guard lock(mutex_);
        if (shuttingDown_) {
            return;
        }
        tasks_.push_back(std::move(task));
        if (idleWorkers_ < tasks_.size() && workers_.size() < maximumWorkers_) {
            workers_.emplace_back([this] { work(); });
        }
    }
    ready_.notify_one();
}

void WorkerPool::shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        workers.swap(workers_);
    }
    ready_.notify_all();
    for (auto& worker : workers) {
        worker.join();
    }
}

void WorkerPool::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idleWorkers_;
        ready_.wait(lock, [this] { return shuttingDown_ || !tasks_.empty(); });
        --idleWorkers_;
        if (tasks_.empty()) {
            return;
        }
        auto task = std::move(tasks_.front());
        tasks_.pop_front();
        lock.unlock();
        task();
        lock.lock();
    }
}

} // namespace cardservice
