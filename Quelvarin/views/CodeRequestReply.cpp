#include "Quelvarin/views/CodeRequestReply.h"

#include "Quelvarin/views/CardServiceReplies.h"

namespace quelvarin {

CodeRequestEnd codeRequestEnd(const ReplyOutcome<OTPResponseModel>& reply) {
    switch (reply.kind) {
    case ReplyKind::confirmed:
        return reply.record && reply.record->result && reply.record->result->success == true
                   ? CodeRequestEnd::sent
                   : CodeRequestEnd::retryable;
    case ReplyKind::sessionEnded:
        return CodeRequestEnd::sessionEnded;
    case ReplyKind::refused:
        return reply.status == 500 || reply.status == 200 ? CodeRequestEnd::retryable
                                                          : CodeRequestEnd::failed;
    case ReplyKind::unreadable:
    case ReplyKind::notAnswered:
        return CodeRequestEnd::retryable;
    }
    return CodeRequestEnd::failed;
}

void takeCodeRequestFailure(const std::shared_ptr<ui::ViewController>& screen, const ReplyOutcomeBase& reply,
                            CodeRequestEnd end, std::function<void()> askAgain,
                            std::function<void()> giveUp) {
    constexpr const char* handlerName = "sendOTPApiCall";
    switch (end) {
    case CodeRequestEnd::sent:
        return;
    case CodeRequestEnd::sessionEnded:
        endsFramework(screen, reply.status);
        return;
    case CodeRequestEnd::failed:
        printReplyError(handlerName, reply.error);
        showFailureAlert(screen, somethingWentWrong);
        return;
    case CodeRequestEnd::retryable:
        if (reply.kind == ReplyKind::notAnswered) {
            printReplyError(handlerName, reply.error);
        }
        showErrorAlert(screen, reply, std::move(askAgain), std::move(giveUp));
        return;
    }
}

void requestCode(std::shared_ptr<const void> owner, const CardServiceRequester& requester,
                 std::function<void(bool)> completion, CodeRequestFailure failure) {
    const auto report = [completion](bool sent) {
        if (completion) {
            completion(sent);
        }
    };
    // The requester lives in `owner`, which this pointer keeps alive until the reply and any retry.
    const std::shared_ptr<const CardServiceRequester> held(std::move(owner), &requester);
    // A dropped reply sent no code either: the action that waited for one goes back, silently.
    const auto outcome =
        held->send("generateOTP", foundation::Json{{"entityId", CardServiceRequester::entityId()}},
                   [held, completion, report, failure](auto body, auto error, int status) {
                       const auto reply =
                           held->readOutcome<OTPResponseModel>("generateOTP", body, error, status);
                       const auto end = codeRequestEnd(reply);
                       if (end == CodeRequestEnd::sent) {
                           report(true);
                           return;
                       }
                       const auto askAgain = [held, completion, failure] {
                           requestCode(held, *held, completion, failure);
                       };
                       failure(reply, end, askAgain, [report] { report(false); });
                   },
                   {.onDropped = [report] { report(false); }});
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        report(false);
    }
}

} // namespace quelvarin
