#pragma once

#include "cardservice/AttemptWindow.h"

#include <chrono>
#include <string>
#include <vector>

namespace cardservice {

/// The card's one-time passwords. Each session holds at most one live code (a new one replaces
/// it), good once, while the cardholder's countdown runs. Guessing is limited per card, whatever
/// the sessions or codes: a few codes are sent in a while, and after a few wrong codes no code is
/// judged for a while (the codes sent are withdrawn, so the cardholder then asks for a new one).
class OneTimePasswords {
public:
    using Clock = AttemptWindow::Clock;

    OneTimePasswords();

    /// What became of a code typed for an operation.
    enum class Verdict {
        Right,   ///< the session's live code: now used up
        Wrong,   ///< not the session's live code (or none was typed)
        Refused, ///< not judged: too many wrong codes lately
    };

    /// Why no code can be sent now, or nothing when one can.
    enum class Hold { None, TooManySent, TooManyWrong };
    Hold hold(Clock::time_point now) const;
    /// When the hold of `now` ends.
    Clock::time_point heldUntil(Clock::time_point now) const;

    /// Sends `code` for `sessionId` at `now`, replacing the session's live code.
    void send(int sessionId, std::string code, Clock::time_point now);
    /// Judges `code` typed on `sessionId` at `now`.
    Verdict use(int sessionId, const std::string& code, Clock::time_point now);
    /// Withdraws the codes whose countdown ran out by `now`.
    void withdrawExpired(Clock::time_point now);
    /// The live codes, oldest first.
    std::vector<std::string> live() const;

private:
    struct Sent {
        int sessionId = 0;
        std::string code;
        Clock::time_point sentAt;
    };

    /// Oldest first; one per session.
    std::vector<Sent> sent_;
    AttemptWindow sendings_;
    AttemptWindow wrongCodes_;
};

} // namespace cardservice
