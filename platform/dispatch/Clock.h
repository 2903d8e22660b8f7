#pragma once

#include "dispatch/RequiresCpp20.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace dispatch::inline quelvarin_platform {

/// Time for the run loop and for `foundation::Date::now()`, in seconds since 1970.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now() const = 0;
    /// Blocks the calling (main) thread until `deadline` or until `wake` is notified.
    /// A virtual clock never blocks on its own time: only the owner of the loop moves it.
    virtual void waitUntil(double deadline, std::condition_variable& wake,
                           std::unique_lock<std::mutex>& lock) = 0;
    virtual bool isVirtual() const = 0;
};

/// The wall clock: what the demo host and a real embedding run on.
class RealClock final : public Clock {
public:
    double now() const override;
    void waitUntil(double deadline, std::condition_variable& wake,
                   std::unique_lock<std::mutex>& lock) override;
    bool isVirtual() const override { return false; }
};

/// A clock that moves only when told: tests advance it and everything due runs in deadline order.
class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double start = 1742469600.0)
        : now_(start) {}
    /// Also read from other threads (a local card service judging request times by it).
    double now() const override { return now_.load(); }
    void waitUntil(double deadline, std::condition_variable& wake,
                   std::unique_lock<std::mutex>& lock) override;
    bool isVirtual() const override { return true; }
    void set(double time) { now_ = time; }

private:
    std::atomic<double> now_;
};

} // namespace dispatch::inline quelvarin_platform
