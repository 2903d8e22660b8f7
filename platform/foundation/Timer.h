#pragma once

#include "dispatch/RunLoop.h"
#include "foundation/Object.h"

#include <functional>
#include <memory>

namespace foundation::inline quelvarin_platform {

/// A timer on the main run loop's clock. It belongs to whoever holds it: when the last reference
/// goes, or on `invalidate()`, it never fires again. A repeating timer keeps its rhythm (fire times
/// are start + n x interval, skipping ticks the loop was too late for).
class Timer : public Object {
    FOUNDATION_OBJECT(Timer)
public:
    using Block = std::function<void(Timer&)>;

    /// Fires `block` after `interval` seconds, and again every `interval` when `repeats`.
    static std::shared_ptr<Timer> scheduledTimer(double interval, bool repeats, Block block);
    ~Timer() override;

    void invalidate();
    bool isValid() const { return valid_; }
    double timeInterval() const { return interval_; }
    bool repeats() const { return repeats_; }

protected:
    Timer(double interval, bool repeats, Block block);
    void didCreate() override;

private:
    void schedule();
    void fire();

    double interval_ = 0;
    bool repeats_ = false;
    Block block_;
    bool valid_ = true;
    double nextFireTime_ = 0;
    dispatch::TaskId task_ = 0;
};

} // namespace foundation::inline quelvarin_platform
