/*
 * Worker threads started in the constructor loop in `work` until `join`. `post` appends a job to
 * its lane's queue and puts a lane that had nothing waiting at the back of `turns_`. Each worker
 * takes the lane at the front, removes one job, requeues the lane at the back if it still has jobs
 * (or erases it if not), then runs the job outside the lock.
 */
#include "cardservice/HandlerLanes.h"

#include <utility>

namespace cardservice {

HandlerLanes::HandlerLanes(std::size_t workers) {
    threads_.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        threads_.emplace_back([this] { work(); });
    }
}

HandlerLanes::~HandlerLanes() {
    join();
}

void HandlerLanes::post(const std::string& lane, Job job) {
    {
        std::lock_guard lock(mutex_);
        if (joining_) {
            return; // `job` goes here, outside the lock
        }
        // `added` is true only when the lane had no jobs waiting. Only then does it join `turns_`,
        // which keeps each lane there once. `std::map` iterators stay valid across other
        // insertions and erasures, so `turns_` may hold them.
        const auto [found, added] = lanes_.try_emplace(lane);
        found->second.push_back(std::move(job));
        if (added) {
            turns_.push_back(found);
        }
    }
    waiting_.notify_one();
}

void HandlerLanes::join() {
    {
        // Declared before the lock, so the dropped jobs are destroyed after the mutex is released.
        Lanes dropped; // goes before the jobs running finish, outside the lock
        std::lock_guard lock(mutex_);
        joining_ = true;
        turns_.clear();
        dropped.swap(lanes_);
    }
    waiting_.notify_all();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void HandlerLanes::work() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            waiting_.wait(lock, [this] { return joining_ || !turns_.empty(); });
            // Jobs still waiting are abandoned here; `join` has already taken them out.
            if (joining_) {
                return;
            }
            const auto lane = turns_.front();
            turns_.pop_front();
            job = std::move(lane->second.front());
            lane->second.pop_front();
            if (lane->second.empty()) {
                lanes_.erase(lane);
            } else {
                turns_.push_back(lane);
            }
        }
        // Run unlocked, so other workers can start other jobs, including ones of this lane,
        // meanwhile.
        job();
    }
}

} // namespace cardservice
