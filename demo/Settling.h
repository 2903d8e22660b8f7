#pragma once

#include <functional>
#include <optional>
#include <string>

namespace demo {

/// What tells the host that the screen has come to rest after a step.
struct SettleConditions {
    /// Stop at once: something waits for the person (a device-owner prompt).
    std::function<bool()> interrupted;
    /// Keep waiting: work is under way (requests on the wire, transitions running).
    std::function<bool()> busy;
    /// A picture of what the cardholder sees; the screen is at rest when it stays the same.
    std::function<std::string()> snapshot;
    /// The time limit of the requests on their way to the card service (the longest); nothing
    /// when none is.
    std::function<std::optional<double>()> serviceTimeLimit;
};

/// Turns the main run loop on the real clock until the screen has been still, and nothing busy,
/// for `quietSeconds`; at most `limitSeconds` (a countdown or a slow service never blocks a step).
/// A wait for the card service that passes two seconds is told as it happens, with the request's
/// own time limit, and how long it took when it ends ("Waiting for the card service (it gives up
/// after 60 s)... 5 s"; "... 20 s, still waiting" when the step stops waiting first).
void settle(const SettleConditions& conditions, double quietSeconds = 0.5, double limitSeconds = 20);

/// Turns the main run loop until `done()` holds or `limitSeconds` pass; returns `done()`.
bool pumpUntil(const std::function<bool()>& done, double limitSeconds);

} // namespace demo
