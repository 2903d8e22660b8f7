#include "Settling.h"

#include "HostOutput.h"
#include "dispatch/Clock.h"
#include "dispatch/RunLoop.h"

#include <cmath>

namespace demo {

namespace {

/// How long one turn of pumping lasts.
constexpr double slice = 0.05;
/// A wait for the card service longer than this is told, so that a person knows the demo lives.
constexpr double patientSeconds = 2;

/// Tells a long wait for the card service once it passes `patientSeconds`, and its length at the end.
class WaitNotice {
public:
    explicit WaitNotice(const dispatch::RealClock& wall)
        : wall_(wall)
        , start_(wall.now()) {}
    ~WaitNotice() {
        if (told_) {
            finishLine(" " + std::to_string(std::lround(wall_.now() - start_)) + " s");
        }
    }
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

    void check(bool awaitingService) {
        if (!told_ && awaitingService && wall_.now() - start_ >= patientSeconds) {
            sayUnfinished("Waiting for the card service...");
            told_ = true;
        }
    }

private:
    const dispatch::RealClock& wall_;
    double start_;
    bool told_ = false;
};

} // namespace

void settle(const SettleConditions& conditions, double quietSeconds, double limitSeconds) {
    const dispatch::RealClock wall;
    const double giveUp = wall.now() + limitSeconds;
    std::string last = conditions.snapshot();
    double stillSince = wall.now();
    WaitNotice notice(wall);
    while (wall.now() < giveUp) {
        dispatch::main().advance(slice);
        notice.check(conditions.awaitingService && conditions.awaitingService());
        if (conditions.interrupted()) {
            return;
        }
        std::string now = conditions.snapshot();
        if (conditions.busy() || now != last) {
            last = std::move(now);
            stillSince = wall.now();
        } else if (wall.now() - stillSince >= quietSeconds) {
            return;
        }
    }
}

bool pumpUntil(const std::function<bool()>& done, double limitSeconds) {
    return dispatch::main().runUntil(done, limitSeconds);
}

} // namespace demo
