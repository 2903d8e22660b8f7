#include "foundation/Timer.h"

#include <algorithm>
#include <cmath>

namespace foundation::inline quelvarin_platform {

namespace {
// The platform never runs a repeating timer faster than this.
constexpr double shortestInterval = 0.0001;
} // namespace

std::shared_ptr<Timer> Timer::scheduledTimer(double interval, bool repeats, Block block) {
    return make<Timer>(interval, repeats, std::move(block));
}

Timer::Timer(double interval, bool repeats, Block block)
    : interval_(std::max(interval, shortestInterval))
    , repeats_(repeats)
    , block_(std::move(block)) {}

Timer::~Timer() {
    dispatch::main().cancel(task_);
}

void Timer::didCreate() {
    nextFireTime_ = dispatch::main().now() + interval_;
    schedule();
}

void Timer::schedule() {
    std::weak_ptr<Timer> weak = sharedAs<Timer>();
    task_ = dispatch::main().asyncAfter(nextFireTime_ - dispatch::main().now(), [weak] {
        if (auto timer = weak.lock()) {
            timer->fire();
        }
    });
}

void Timer::fire() {
    task_ = 0;
    if (!valid_) {
        return;
    }
    auto keepAlive = sharedAs<Timer>(); // the block may drop the last outside reference
    // Schedule the next tick before the block runs, so that the block may still invalidate it.
    // A copy of the block runs: invalidation inside it releases the timer's own.
    Block block = block_;
    if (repeats_) {
        const double now = dispatch::main().now();
        const double missed = std::floor((now - nextFireTime_) / interval_);
        nextFireTime_ += interval_ * (std::max(missed, 0.0) + 1);
        schedule();
    } else {
        invalidate();
    }
    if (block) {
        block(*this);
    }
}

void Timer::invalidate() {
    valid_ = false;
    dispatch::main().cancel(task_);
    task_ = 0;
    block_ = nullptr;
}

} // namespace foundation::inline quelvarin_platform
