/*
 * Asks the card service for a one-time password and routes its reply. `requestCode` sends
 * "generateOTP" and reads the reply. `codeReplyCase` and `codeRequestEnd` then sort it into sent
 * or one of three failure ends. A sent code completes with true. Any other reply reaches the
 * screen's `failure` handler as a `FailedCodeRequest`, whose `askAgain` repeats the whole request
 * and whose `giveUp` completes with false. `takeCodeRequestFailure` then shows that reply's path.
 */
#include "Quelvarin/views/CodeRequestReply.h"

namespace quelvarin {

namespace {

/// The case of a reply to "generateOTP", by whether its result says a code was sent.
ReplyCase codeReplyCase(const ReplyOutcome<OTPResponseModel>& reply) {
    // Only a confirmed reply passes its `result.success`; every other reply passes no flag.
    return flagReplyCase(reply, reply.confirmed() ? reply.record->result->success : std::nullopt);
}

CodeRequestEnd codeRequestEnd(CardOperation asker, ReplyCase replyCase) {
    if (replyCase == ReplyCase::confirmed) {
        return CodeRequestEnd::sent;
    }
    // The end of the reply table's row for this asker sets the end: an error alert can be retried,
    // while a session or refusal end closes the framework.
    switch (replyPath(asker, replyCase).end) {
    case PathEnd::errorAlert:
        return CodeRequestEnd::retryable;
    case PathEnd::sessionEnd:
    case PathEnd::refusalEnd:
        return CodeRequestEnd::frameworkEnds;
    default:
        return CodeRequestEnd::failed;
    }
}

} // namespace

void takeCodeRequestFailure(const std::shared_ptr<ui::ViewController>& screen,
                            const FailedCodeRequest& failure) {
    if (failure.end == CodeRequestEnd::sent) {
        return;
    }
    takeReplyPath(screen, failure.asker, codeReplyCase(failure.reply), failure.reply,
                  {.retry = failure.askAgain, .cancel = failure.giveUp});
}

void requestCode(std::shared_ptr<const void> owner, const CardServiceRequester& requester,
                 CardOperation asker, std::function<void(bool)> completion, CodeRequestFailure failure) {
    const auto report = [completion](bool sent) {
        if (completion) {
            completion(sent);
        }
    };
    // The requester lives in `owner`, which this pointer keeps alive until the reply and any retry.
    const std::shared_ptr<const CardServiceRequester> held(std::move(owner), &requester);
    const auto outcome = held->send(
        "generateOTP", foundation::Json{{"entityId", CardServiceRequester::entityId()}},
        [held, asker, completion, report, failure](auto body, auto error, int status) {
            auto reply = held->readOutcome<OTPResponseModel>("generateOTP", body, error, status);
            const auto end = codeRequestEnd(asker, codeReplyCase(reply));
            if (end == CodeRequestEnd::sent) {
                report(true);
                return;
            }
            failure({.reply = std::move(reply),
                     .asker = asker,
                     .end = end,
                     .askAgain = [held, asker, completion,
                                  failure] { requestCode(held, *held, asker, completion, failure); },
                     .giveUp = [report] { report(false); }});
        },
        {.onDropped = [report, asker] { takeDroppedPath({}, asker, [report] { report(false); }); }});
    // A request that could not go completes with false at once.
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        report(false);
    }
}

} // namespace quelvarin
