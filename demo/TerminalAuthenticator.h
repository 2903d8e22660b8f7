#pragma once

#include "auth/Authenticator.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace demo {

/// Device-owner authentication for the demo host: the person at the terminal plays the device
/// owner. A prompt waits until the host reads the answer between steps (the run loop keeps
/// running meanwhile), or is approved at once when the host was started with `--approve-auth`.
/// Every policy counts as set up, as on a device with a passcode and biometry.
class TerminalAuthenticator final : public auth::Authenticator {
    FOUNDATION_OBJECT(TerminalAuthenticator)
public:
    static std::shared_ptr<TerminalAuthenticator> create(bool approveAutomatically);

    std::optional<auth::Error> availability(auth::Policy policy) override;
    void authenticate(auth::Policy policy, const std::string& reason, Ticket ticket,
                      Completion completion) override;
    /// The prompt goes away unanswered; the terminal no longer asks it.
    void withdraw(Ticket ticket) override;

    /// The question of the oldest prompt waiting for an answer, e.g.
    /// "Approve device-owner authentication (To view your Card number and CVV)? [y/n]".
    std::optional<std::string> pendingQuestion() const;
    /// Answers the oldest waiting prompt (a refusal is the owner cancelling); false when none waits.
    bool answer(bool approved);
    bool approvesAutomatically() const { return approveAutomatically_; }
    /// The reasons of every prompt shown so far, in order.
    const std::vector<std::string>& reasons() const { return reasons_; }

protected:
    explicit TerminalAuthenticator(bool approveAutomatically)
        : approveAutomatically_(approveAutomatically) {}

private:
    struct Prompt {
        Ticket ticket;
        std::string reason;
        Completion completion;
    };

    bool approveAutomatically_ = false;
    std::deque<Prompt> pending_;
    std::vector<std::string> reasons_;
};

} // namespace demo
