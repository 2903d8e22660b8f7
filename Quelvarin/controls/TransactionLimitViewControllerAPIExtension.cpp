// The limits screen's one card-service operation: "setPreferences" with a channel's new daily
// limit. Its reply is judged by the status and whether a body came; nothing is decrypted.

#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/views/CardServiceReplies.h"

namespace quelvarin {

void TransactionLimitViewController::setLimitPreferenceRequest(const std::string& dailyLimitValue,
                                                               const std::string& txnType) {
    foundation::Json inner{
        {"entityId", CardServiceRequester::entityId()},
        {"limitConfig", foundation::Json{{"txnType", txnType}, {"dailyLimitValue", dailyLimitValue}}}};
    const auto outcome = requester_.send("setPreferences", std::move(inner),
                                         [screen = sharedAs<TransactionLimitViewController>(),
                                          dailyLimitValue, txnType](auto body, auto error, int status) {
                                             // Only a limit whose 200 brought a body counts as saved.
                                             auto shape = replyShape("setPreferences");
                                             shape.reading = ReplyReading::bodyOnly;
                                             screen->handleLimitReply(
                                                 screen->requester_.readOutcome(shape, body, error, status),
                                                 dailyLimitValue, txnType);
                                         });
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        // Nothing went out: the row drops what was typed and shows the limit it had.
        showConfirmedLimit(txnType, std::nullopt);
    }
}

void TransactionLimitViewController::handleLimitReply(const ReplyOutcome<>& outcome,
                                                      const std::string& dailyLimitValue,
                                                      const std::string& txnType) {
    if (outcome.confirmed()) {
        setLimitSuccess(dailyLimitValue, txnType);
        return;
    }
    const auto screen = sharedAs<TransactionLimitViewController>();
    takeReplyPath(screen, CardOperation::dailyLimit, outcome, {.retry = [screen, dailyLimitValue, txnType] {
                      screen->setLimitPreferenceRequest(dailyLimitValue, txnType);
                  }});
}

} // namespace quelvarin
