#pragma once

#include "auth/Error.h"
#include "auth/Policy.h"
#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace auth::inline quelvarin_platform {

/// A device-owner authentication context: asks whether a policy can be evaluated and evaluates it
/// through the installed `Authenticator`. Replies never come synchronously and never on the main
/// queue: they run on `ReplyQueue::shared()`, and the handler hops to the main queue itself.
class Context : public foundation::Object {
    FOUNDATION_OBJECT(Context)
public:
    using Reply = std::function<void(bool success, std::optional<Error> error)>;

    static std::shared_ptr<Context> create();

    /// Whether `policy` can be evaluated now; when it cannot and `error` is given, it receives why
    /// (e.g. `passcodeNotSet`).
    bool canEvaluatePolicy(Policy policy, std::optional<Error>* error = nullptr) const;
    /// Asks the device owner, showing `localizedReason` in the prompt. `reply` runs once on the
    /// reply queue: (true, nothing) on success, (false, the error) otherwise. A policy that cannot
    /// be evaluated replies with that error without prompting.
    void evaluatePolicy(Policy policy, const std::string& localizedReason, Reply reply);
    /// Takes down the prompts of this context that still wait for the owner: each evaluation
    /// replies (false, `appCancel`), as when an app cancels its own request. The context stays
    /// usable for later evaluations.
    void cancelPendingEvaluations();

protected:
    Context() = default;

private:
    struct Evaluation;

    std::mutex mutex_;
    std::vector<std::weak_ptr<Evaluation>> pending_;
};

} // namespace auth::inline quelvarin_platform
