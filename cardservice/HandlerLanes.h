#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace cardservice {

/// Runs jobs on worker threads of its own, fair across lanes: each job is posted under a lane's
/// key, and a lane's jobs start in the order they were posted, while the workers take the lanes
/// with work in turn. A lane that gets work goes to the back of the turns, so its first job starts
/// after at most one job of each other lane with work, however many those have waiting. A lane
/// with none waiting is forgotten: what it keeps grows with the jobs waiting, never with the keys
/// seen. Several workers may run jobs of the same lane at once.
class HandlerLanes {
public:
    using Job = std::function<void()>;

    explicit HandlerLanes(std::size_t workers);
    /// Joins, unless joined before.
    ~HandlerLanes();
    HandlerLanes(const HandlerLanes&) = delete;
    HandlerLanes& operator=(const HandlerLanes&) = delete;

    /// Queues `job` at the back of `lane`; dropped unrun once `join` has begun.
    void post(const std::string& lane, Job job);
    /// Drops every job not started (what it holds goes on the calling thread), lets those running
    /// finish, and joins the workers.
    void join();

private:
    using Lanes = std::map<std::string, std::deque<Job>>;

    void work();

    std::mutex mutex_;
    std::condition_variable waiting_;
    /// The lanes with jobs waiting, each keeping them in the order posted.
    Lanes lanes_;
    /// Every lane of `lanes_` once, in the order of their turns.
    std::deque<Lanes::iterator> turns_;
    bool joining_ = false;
    std::vector<std::thread> threads_;
};

} // namespace cardservice
