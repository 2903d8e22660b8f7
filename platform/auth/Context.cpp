/*
 * Runs device-owner authentication for a `Context` through the installed `Authenticator`. Each
 * evaluation gets a process-wide ticket and is tracked weakly in `pending_`. Only the completion
 * handed to the authenticator keeps it alive. Whichever comes first, the answer or
 * `cancelPendingEvaluations`, ends it, and the later one is ignored. Ending closes the system
 * prompt that `evaluatePolicy` opened and posts the reply to `ReplyQueue`, so the reply never runs
 * inside the call that ended it.
 */
#include "auth/Context.h"

#include "auth/Authenticator.h"
#include "auth/ReplyQueue.h"
#include "ui/app/Application.h"

#include <algorithm>
#include <atomic>

namespace auth::inline quelvarin_platform {

/// One prompt on screen: it ends once, by the owner's answer or by being cancelled, and keeps the
/// application's windows from taking touches until then.
struct Context::Evaluation {
    Authenticator::Ticket ticket = 0;
    Reply reply;
    // Set by the first `end`. The exchange lets a racing answer and cancellation end the
    // evaluation only once, so `endSystemPrompt` balances the single `beginSystemPrompt`.
    std::atomic<bool> ended = false;

    /// Hands the reply to the reply queue unless the evaluation already ended.
    bool end(bool success, std::optional<Error> error) {
        if (ended.exchange(true)) {
            return false;
        }
        ui::Application::shared().endSystemPrompt();
        ReplyQueue::shared().post([reply = reply, success, error = std::move(error)] {
            if (reply) {
                reply(success, error);
            }
        });
        return true;
    }
};

namespace {

Authenticator::Ticket nextTicket() {
    static std::atomic<Authenticator::Ticket> last = 0;
    // Pre-increment makes the first ticket 1. The counter is shared by every context, so tickets
    // of different contexts do not collide.
    return ++last;
}

} // namespace

std::shared_ptr<Context> Context::create() {
    return foundation::make<Context>();
}

bool Context::canEvaluatePolicy(Policy policy, std::optional<Error>* error) const {
    auto unavailable = Authenticator::shared()->availability(policy);
    const bool can = !unavailable;
    if (error != nullptr) {
        *error = std::move(unavailable);
    }
    return can;
}

void Context::evaluatePolicy(Policy policy, const std::string& localizedReason, Reply reply) {
    // Keep the authenticator alive through the call even if the answer re-installs another one.
    const auto authenticator = Authenticator::shared();
    // An unavailable policy still replies through the queue, but it shows no prompt and never
    // blocks the application's touches.
    if (auto unavailable = authenticator->availability(policy)) {
        ReplyQueue::shared().post([reply = std::move(reply), error = std::move(unavailable)] {
            if (reply) {
                reply(false, error);
            }
        });
        return;
    }
    auto evaluation = std::make_shared<Evaluation>();
    evaluation->ticket = nextTicket();
    evaluation->reply = std::move(reply);
    {
        const std::lock_guard lock(mutex_);
        // Prunes evaluations that already ended or whose completion the authenticator dropped,
        // which expires the weak pointer. This keeps `pending_` from growing with finished
        // prompts.
        std::erase_if(pending_, [](const auto& weak) {
            const auto pending = weak.lock();
            return !pending || pending->ended;
        });
        pending_.push_back(evaluation);
    }
    // Both this call and the push into `pending_` must precede `authenticate`. An authenticator
    // may answer synchronously, as the scripted one does, and `end` then calls `endSystemPrompt`
    // at once.
    ui::Application::shared().beginSystemPrompt();
    authenticator->authenticate(policy, localizedReason, evaluation->ticket,
                                [evaluation](bool success, std::optional<Error> error) {
                                    evaluation->end(success, std::move(error));
                                });
}

void Context::cancelPendingEvaluations() {
    // Collected under the lock but ended after it, so the lock is not held while the application,
    // the reply queue and the authenticator are called.
    std::vector<std::shared_ptr<Evaluation>> cancelled;
    {
        const std::lock_guard lock(mutex_);
        for (const auto& weak : pending_) {
            if (auto evaluation = weak.lock()) {
                cancelled.push_back(std::move(evaluation));
            }
        }
        pending_.clear();
    }
    const auto authenticator = Authenticator::shared();
    for (const auto& evaluation : cancelled) {
        // Only the call that actually ended an evaluation withdraws its prompt. One the owner
        // answered in the meantime is left alone.
        if (evaluation->end(false, Error::make(ErrorCode::appCancel)) && authenticator) {
            authenticator->withdraw(evaluation->ticket);
        }
    }
}

} // namespace auth::inline quelvarin_platform
