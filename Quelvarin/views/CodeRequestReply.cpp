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

} // namespace quelvarin
