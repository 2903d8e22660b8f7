#pragma once

#include "auth/Authenticator.h"

#include <deque>
#include <vector>

namespace auth::inline quelvarin_platform {

/// The test environment's authenticator: answers prompts from a script. A prompt takes the next
/// queued outcome at once; with none queued it stays pending until the test answers it, like a
/// prompt on screen that the owner has not touched yet.
class ScriptedAuthenticator final : public Authenticator {
    FOUNDATION_OBJECT(ScriptedAuthenticator)
public:
    /// One answer of the device owner (or of the system).
    struct Outcome {
        bool success = false;
        std::optional<Error> error;

        static Outcome succeeded() { return {true, std::nullopt}; }
        static Outcome failed(ErrorCode code) { return {false, Error::make(code)}; }
        /// Any raw code, also one the platform's list does not name.
        static Outcome failed(int code) { return {false, Error::make(code)}; }
        /// A failure that carries no error at all.
        static Outcome failedWithoutError() { return {false, std::nullopt}; }
    };
    /// A prompt the owner was shown.
    struct Prompt {
        Policy policy;
        std::string reason;
    };

    static std::shared_ptr<ScriptedAuthenticator> create();

    std::optional<Error> availability(Policy policy) override;
    void authenticate(Policy policy, const std::string& reason, Ticket ticket,
                      Completion completion) override;
    void withdraw(Ticket ticket) override;

    /// Makes every policy unavailable with this error (`canEvaluatePolicy` reports it, evaluation
    /// replies with it without a prompt); `std::nullopt` makes them available again (the default).
    void setUnavailable(std::optional<ErrorCode> code);
    /// The answer of the next prompt that finds no answer waiting.
    void queue(Outcome outcome);
    /// Answers the oldest pending prompt; false when none is pending.
    bool answerPending(Outcome outcome);

    /// Every prompt shown so far, in order.
    const std::vector<Prompt>& prompts() const { return prompts_; }
    std::size_t promptCount() const { return prompts_.size(); }
    /// Prompts still waiting for an answer.
    std::size_t pendingCount() const { return pending_.size(); }

protected:
    ScriptedAuthenticator() = default;

private:
    std::optional<ErrorCode> unavailable_;
    std::deque<Outcome> queued_;
    struct Pending {
        Ticket ticket;
        Completion completion;
    };
    std::deque<Pending> pending_;
    std::vector<Prompt> prompts_;
};

} // namespace auth::inline quelvarin_platform
