#pragma once

#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/service/ReplyOutcome.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {
class ViewController;
}

// What the card and manage-card screens do with the reply to a request for a one-time password
// ("generateOTP"), for an action's code and for a resend alike.

namespace quelvarin {

/// How a reply ends a request for a code.
enum class CodeRequestEnd {
    /// The service sent a code (`result.success` true).
    sent,
    /// No code, and the cardholder may ask again: a 500, a readable refusal (a 200 without
    /// `result.success` true among them), an unreadable reply, or no reply at all.
    retryable,
    /// 401 or 403: the framework ends.
    sessionEnded,
    /// Any other status: the failure alert, which closes the screen.
    failed,
};

CodeRequestEnd codeRequestEnd(const ReplyOutcome<OTPResponseModel>& reply);

/// Shows on `screen` what a request that sent no code calls for. A retryable one gets the error
/// alert of a 500: "Retry" runs `askAgain` (which asks for the code again and, when it is sent,
/// goes on as the first request would have), "Cancel" runs `giveUp`; a reply that never came also
/// prints its console line first. A session end ends the framework; any other status prints the
/// console line and shows the failure alert. Nothing for a sent code.
void takeCodeRequestFailure(const std::shared_ptr<ui::ViewController>& screen, const ReplyOutcomeBase& reply,
                            CodeRequestEnd end, std::function<void()> askAgain, std::function<void()> giveUp);

} // namespace quelvarin
