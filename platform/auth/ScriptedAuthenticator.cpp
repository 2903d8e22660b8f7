/*
 * Answers prompts from queued outcomes, or holds them pending until a test answers them. A queued
 * outcome completes synchronously inside `authenticate`.
 */
#include "auth/ScriptedAuthenticator.h"

namespace auth::inline quelvarin_platform {

std::shared_ptr<ScriptedAuthenticator> ScriptedAuthenticator::create() {
    return foundation::make<ScriptedAuthenticator>();
}

// Ignores the policy: one setting governs both.
std::optional<Error> ScriptedAuthenticator::availability(Policy) {
    if (unavailable_) {
        return Error::make(*unavailable_);
    }
    return std::nullopt;
}

void ScriptedAuthenticator::authenticate(Policy policy, const std::string& reason, Ticket ticket,
                                         Completion completion) {
    // Recorded even when answered at once, so `prompts()` lists every prompt.
    prompts_.push_back({policy, reason});
    if (queued_.empty()) {
        pending_.push_back({ticket, std::move(completion)});
        return;
    }
    const Outcome outcome = queued_.front();
    queued_.pop_front();
    completion(outcome.success, outcome.error);
}

void ScriptedAuthenticator::withdraw(Ticket ticket) {
    // An unknown or already answered ticket matches nothing. Erasing an entry destroys its
    // completion without calling it.
    std::erase_if(pending_, [ticket](const Pending& pending) { return pending.ticket == ticket; });
}

void ScriptedAuthenticator::setUnavailable(std::optional<ErrorCode> code) {
    unavailable_ = code;
}

void ScriptedAuthenticator::queue(Outcome outcome) {
    queued_.push_back(std::move(outcome));
}

bool ScriptedAuthenticator::answerPending(Outcome outcome) {
    if (pending_.empty()) {
        return false;
    }
    // Moved out and popped before the call, so a completion that starts another prompt cannot
    // invalidate the entry in use.
    const Completion completion = std::move(pending_.front().completion);
    pending_.pop_front();
    completion(outcome.success, outcome.error);
    return true;
}

} // namespace auth::inline quelvarin_platform
