#include "TerminalAuthenticator.h"

#include "HostOutput.h"
#include "foundation/PrintableText.h"

namespace demo {

std::shared_ptr<TerminalAuthenticator> TerminalAuthenticator::create(bool approveAutomatically) {
    return foundation::make<TerminalAuthenticator>(approveAutomatically);
}

std::optional<auth::Error> TerminalAuthenticator::availability(auth::Policy) {
    return std::nullopt;
}

void TerminalAuthenticator::authenticate(auth::Policy, const std::string& reason, Ticket ticket,
                                         Completion completion) {
    reasons_.push_back(reason);
    if (approveAutomatically_) {
        say("Device-owner authentication (" + foundation::printableText(reason) + ") approved automatically");
        completion(true, std::nullopt);
        return;
    }
    pending_.push_back({ticket, reason, std::move(completion)});
}

void TerminalAuthenticator::withdraw(Ticket ticket) {
    std::erase_if(pending_, [ticket](const Prompt& prompt) { return prompt.ticket == ticket; });
}

std::optional<std::string> TerminalAuthenticator::pendingQuestion() const {
    if (pending_.empty()) {
        return std::nullopt;
    }
    return "Approve device-owner authentication (" + foundation::printableText(pending_.front().reason) +
           ")? [y/n]";
}

bool TerminalAuthenticator::answer(bool approved) {
    if (pending_.empty()) {
        return false;
    }
    auto prompt = std::move(pending_.front());
    pending_.pop_front();
    if (approved) {
        prompt.completion(true, std::nullopt);
    } else {
        prompt.completion(false, auth::Error::make(auth::ErrorCode::userCancel));
    }
    return true;
}

} // namespace demo
