#include "auth/Context.h"

#include "auth/Authenticator.h"
#include "auth/ReplyQueue.h"

namespace auth {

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
    auto onReplyQueue = [reply = std::move(reply)](bool success, std::optional<Error> error) {
        ReplyQueue::shared().post([reply, success, error = std::move(error)] {
            if (reply) {
                reply(success, error);
            }
        });
    };
    // Keep the authenticator alive through the call even if the answer re-installs another one.
    const auto authenticator = Authenticator::shared();
    if (auto unavailable = authenticator->availability(policy)) {
        onReplyQueue(false, std::move(unavailable));
        return;
    }
    authenticator->authenticate(policy, localizedReason, std::move(onReplyQueue));
}

} // namespace auth
