#pragma once

#include "cardservice/AnswerAttempts.h"
#include "cardservice/Envelope.h"
#include "cardservice/IssuerState.h"
#include "cardservice/OneTimePasswords.h"
#include "foundation/Json.h"

#include <chrono>
#include <optional>
#include <string>

namespace cardservice {

/// What an operation answers: 200 with the reply record (sealed on the wire), or another status
/// with a plain JSON error body.
struct OperationResult {
    int status = 200;
    foundation::Json body = foundation::Json::object();
    /// The reply already written as JSON text, for one too long to hold as a value (a long
    /// history): when present, it is the reply and `body` is not used.
    std::optional<std::string> bodyText = std::nullopt;
};

/// The issuer's behaviour: runs one decoded operation against its state. Not thread-safe; the
/// service serialises calls.
class Issuer {
public:
    explicit Issuer(IssuerState state = {})
        : state_(std::move(state)) {}

    using Clock = std::chrono::system_clock;

    /// `secureLink`: the request came through a session opened by "bitUrl"; `sessionId`: the
    /// session it came through (a one-time password is good only on the session it was sent for);
    /// `now`: when it arrived (a password is good for a while only).
    OperationResult perform(const Envelope& envelope, bool secureLink, int sessionId = 1,
                            Clock::time_point now = Clock::now());

    IssuerState& state() { return state_; }
    const IssuerState& state() const { return state_; }

private:
    using Handler = OperationResult (Issuer::*)(const Envelope&, bool);

    OperationResult fetchTenantConfig(const Envelope& envelope, bool secureLink);
    OperationResult validateDevice(const Envelope& envelope, bool secureLink);
    OperationResult fetchQna(const Envelope& envelope, bool secureLink);
    OperationResult generateOtp(const Envelope& envelope, bool secureLink);
    OperationResult bindDevice(const Envelope& envelope, bool secureLink);
    OperationResult cardDetails(const Envelope& envelope, bool secureLink);
    OperationResult fetchPreferences(const Envelope& envelope, bool secureLink);
    OperationResult fetchTransactions(const Envelope& envelope, bool secureLink);
    OperationResult setPreferences(const Envelope& envelope, bool secureLink);
    OperationResult block(const Envelope& envelope, bool secureLink);
    OperationResult setPin(const Envelope& envelope, bool secureLink);

    bool isBound(const Envelope& envelope) const;
    /// Card operations need a bound device; the refusal when it is not.
    std::optional<OperationResult> refuseUnboundDevice(const Envelope& envelope) const;
    std::optional<OperationResult> refuseBlockedCard() const;
    /// Refuses a request that does not name the card ("entityId", or "parentEntityId" for the
    /// statements) or that names another card's kit ("kitNo", where the request carries one).
    std::optional<OperationResult> refuseUnknownCard(const Envelope& envelope) const;
    /// Judges the code typed for an operation on the current session (using it up when right):
    /// nothing when it is right, `wrong` when it is not, and a refusal when codes are not judged
    /// for now.
    std::optional<OperationResult> refuseCode(const std::string& otp, OperationResult wrong);
    /// Refuses binding `deviceId` while its wrong answers, or the card's, are used up.
    std::optional<OperationResult> refuseAnswers(const std::string& deviceId) const;
    foundation::Json preferencesJson() const;
    std::string expiryMonthYear() const; // "MMYY" of the card's expiry

    IssuerState state_;
    /// The session of the operation being performed, and when it arrived.
    int sessionId_ = 0;
    Clock::time_point now_;
    /// The codes sent and the guessing limits; the state lists the live codes.
    OneTimePasswords codes_;
    AnswerAttempts answers_;
};

} // namespace cardservice
