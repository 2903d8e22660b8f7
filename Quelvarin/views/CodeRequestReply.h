#pragma once

#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/service/ReplyOutcome.h"
#include "Quelvarin/views/CardServiceReplies.h"

#include <functional>
#include <memory>

namespace ui::inline quelvarin_platform {
class ViewController;
}

// What the card and manage-card screens do with the reply to a request for a one-time password
// ("generateOTP"), for an action's code and for a resend alike. Its paths are the rows `stepCode`
// and `code` of the reply table (CardServiceReplies.h).

namespace quelvarin {

/// How a reply ends a request for a code.
enum class CodeRequestEnd {
    /// The service sent a code (`result.success` true).
    sent,
    /// No code, and the cardholder may ask again: a 500, a 200 that sent none or cannot be read.
    retryable,
    /// 401 or 403: the whole framework ends, whichever screen is on top.
    frameworkEnds,
    /// Any other status, or no reply: the failure alert, which closes the screen.
    failed,
};

/// A request for a code that sent none, as the screen that asked learns it.
struct FailedCodeRequest {
    ReplyOutcome<OTPResponseModel> reply;
    /// Who asked: `stepCode` for a confirmation step, `code` otherwise.
    CardOperation asker = CardOperation::code;
    CodeRequestEnd end = CodeRequestEnd::failed;
    /// Asks for the code again and, when it is sent, goes on as the first request would have.
    std::function<void()> askAgain;
    /// Ends the request: what waited for the code learns that none came.
    std::function<void()> giveUp;
};

/// Shows on `screen` the path of the request's row for its reply: for a retryable one the error
/// alert, whose "Retry" runs `askAgain` and "Cancel" `giveUp`.
void takeCodeRequestFailure(const std::shared_ptr<ui::ViewController>& screen,
                            const FailedCodeRequest& failure);

/// What a screen does with a code request that sent no code: shows `takeCodeRequestFailure` where its
/// alerts belong.
using CodeRequestFailure = std::function<void(const FailedCodeRequest& failure)>;

/// Asks the card service for a one-time password ("generateOTP" with the host's "entityId") through
/// `requester`, which `owner` keeps alive until the reply. `completion(true)` once a code was sent;
/// `completion(false)` when none was: the request could not go, its reply was dropped, or the
/// cardholder gave up. Any other end goes to `failure`, whose Retry asks again, carrying on as this
/// request would have. `asker` is `stepCode` when a confirmation step asks.
void requestCode(std::shared_ptr<const void> owner, const CardServiceRequester& requester,
                 CardOperation asker, std::function<void(bool)> completion, CodeRequestFailure failure);

} // namespace quelvarin
