#pragma once

#include "cardservice/AttemptWindow.h"

#include <map>
#include <string>

namespace cardservice {

/// Wrong answers to the card's security questions: a few per device, and a few more for the card
/// from all devices together, in a while. Past either, binding is refused without comparing the
/// answers. A device is the id the app sends, so a guesser who makes up ids meets the card's limit.
class AnswerAttempts {
public:
    using Clock = AttemptWindow::Clock;

    AnswerAttempts();

    /// Whether answers from `deviceId` may be judged at `now`.
    bool allows(const std::string& deviceId, Clock::time_point now) const;
    /// When answers from `deviceId` will be judged again.
    Clock::time_point allowedFrom(const std::string& deviceId, Clock::time_point now) const;
    /// Counts a wrong set of answers from `deviceId` at `now`.
    void recordWrong(const std::string& deviceId, Clock::time_point now);

private:
    AttemptWindow card_;
    /// Only devices with a wrong answer in their span; the card's limit bounds how many.
    std::map<std::string, AttemptWindow> devices_;
};

} // namespace cardservice
