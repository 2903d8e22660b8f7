#include "Settling.h"

#include "HostOutput.h"
#include "dispatch/Clock.h"
#include "dispatch/RunLoop.h"

#include <cmath>
#include <optional>
#include <string>

namespace demo {

namespace {

/// How long one turn of pumping lasts.
constexpr double slice = 0.05;
/// A wait for the card service longer than this is told, so that a person knows the demo lives.
constexpr double patientSeconds = 2;

/// Tells a long wait for the card service once it passes `patientSeconds`, with the time limit
/// after which the request gives up, and its length at the end.
class WaitNotice {
public:
    explicit WaitNotice(const dispatch::RealClock& wall)
        : wall_(wall)
        , start_(wall.now()) {}
    ~WaitNotice() {
        if (told_) {
            finishLine(" " + seconds(wall_.now() - start_) + (stillWaiting_ ? ", still waiting" : ""));
        }
    }
    WaitNotice(const WaitNotice&) = delete;
    WaitNotice& operator=(const WaitNotice&) = delete;

    void check(std::optional<double> serviceTimeLimit) {
        stillWaiting_ = serviceTimeLimit.has_value();
        if (!told_ && serviceTimeLimit && wall_.now() - start_ >= patientSeconds) {
            sayUnfinished("Waiting for the card service (it gives up after " + seconds(*serviceTimeLimit) +
                          ")...");
            told_ = true;
        }
    }

private:
    static std::string seconds(double value) { return std::to_string(std::lround(value)) + " s"; }

    const dispatch::RealClock& wall_;
    double start_;
    bool told_ = false;
    bool stillWaiting_ = false;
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
        notice.check(conditions.serviceTimeLimit ? conditions.serviceTimeLimit() : std::nullopt);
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
