#pragma once

#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/service/CardServiceRequester.h"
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

/// What a screen does with a code request that sent no code: shows `takeCodeRequestFailure` where its
/// alerts belong. "Retry" runs `askAgain`, "Cancel" `giveUp`.
using CodeRequestFailure = std::function<void(const ReplyOutcome<OTPResponseModel>& reply, CodeRequestEnd end,
                                              std::function<void()> askAgain, std::function<void()> giveUp)>;

/// Asks the card service for a one-time password ("generateOTP" with the host's "entityId") through
/// `requester`, which `owner` keeps alive until the reply. `completion(true)` once a code was sent;
/// `completion(false)` when none was: the request could not go, its reply was dropped, or the
/// cardholder gave up. Any other end goes to `failure`, whose Retry asks again, carrying on as this
/// request would have.
void requestCode(std::shared_ptr<const void> owner, const CardServiceRequester& requester,
                 std::function<void(bool)> completion, CodeRequestFailure failure);

} // namespace quelvarin
