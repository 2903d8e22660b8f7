#include "Settling.h"

#include "dispatch/Clock.h"
#include "dispatch/RunLoop.h"

namespace demo {

namespace {
/// How long one turn of pumping lasts.
constexpr double slice = 0.05;
} // namespace

void settle(const SettleConditions& conditions, double quietSeconds, double limitSeconds) {
    const dispatch::RealClock wall;
    const double giveUp = wall.now() + limitSeconds;
    std::string last = conditions.snapshot();
    double stillSince = wall.now();
    while (wall.now() < giveUp) {
        dispatch::main().advance(slice);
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
