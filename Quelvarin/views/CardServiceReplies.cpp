#include "Quelvarin/views/CardServiceReplies.h"

#include "Quelvarin/service/CardServiceRequester.h"
#include "Quelvarin/service/ErrorBodyText.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "foundation/Console.h"
#include "ui/controllers/ViewController.h"

namespace quelvarin {

namespace {

void showErrorMessage(const std::shared_ptr<ui::ViewController>& screen, std::string message,
                      std::function<void()> retry, std::function<void()> cancel) {
    showActionAlert(
        screen, "Error", std::move(message), true, std::nullopt, true, std::nullopt,
        [retry = std::move(retry)](const auto&) {
            if (retry) {
                retry();
            }
        },
        [cancel = std::move(cancel)](const auto&) {
            if (cancel) {
                cancel();
            }
        });
}

} // namespace

void printReplyError(std::string_view handlerName, const std::optional<std::string>& error) {
    const std::string name(handlerName);
    foundation::print(error ? "Error in " + name + " " + *error : "Error in " + name);
}

void showFailureAlert(const std::shared_ptr<ui::ViewController>& screen, const std::string& message) {
    showAlert(screen, message, 2, [weakScreen = std::weak_ptr(screen)](bool) {
        if (const auto strong = weakScreen.lock()) {
            strong->dismiss(true);
        }
    });
}

std::string bodyOrFallback(const std::optional<std::string>& body) {
    return body ? errorBodyText(*body) : somethingWentWrong;
}

std::string detailMessageOrFallback(const std::optional<std::string>& body) {
    const auto record = CardServiceRequester::readErrorBody(body);
    return record && record->detailMessage ? *record->detailMessage : somethingWentWrong;
}

void showErrorAlert(const std::shared_ptr<ui::ViewController>& screen, const std::optional<std::string>& body,
                    std::function<void()> retry, std::function<void()> cancel) {
    showErrorMessage(screen, detailMessageOrFallback(body), std::move(retry), std::move(cancel));
}

void showErrorAlert(const std::shared_ptr<ui::ViewController>& screen, const ReplyOutcomeBase& outcome,
                    std::function<void()> retry, std::function<void()> cancel) {
    showErrorMessage(screen, outcome.detailMessage.value_or(somethingWentWrong), std::move(retry),
                     std::move(cancel));
}

void endSession(const std::shared_ptr<ui::ViewController>& screen) {
    closeSDK(screen, NuvSDKDismissType::session_expired);
}

void endRefused(const std::shared_ptr<ui::ViewController>& screen) {
    showAlert(screen, somethingWentWrong, 2, [weakScreen = std::weak_ptr(screen)](bool) {
        if (const auto strong = weakScreen.lock()) {
            closeSDK(strong, NuvSDKDismissType::something_wentworng);
        }
    });
}

bool endsFramework(const std::shared_ptr<ui::ViewController>& screen, int status) {
    if (status == 401) {
        endSession(screen);
    } else if (status == 403) {
        endRefused(screen);
    }
    return status == 401 || status == 403;
}

void printTransactionsFailure(const ReplyOutcomeBase& outcome, std::string_view fallback) {
    foundation::print("Error in fetchTransaction - " + (outcome.kind == ReplyKind::unreadable
                                                            ? std::string("the reply could not be read")
                                                            : outcome.error.value_or(std::string(fallback))));
}

void takeFailurePath(const std::shared_ptr<ui::ViewController>& screen, const ReplyOutcomeBase& outcome,
                     FailurePath path) {
    switch (outcome.kind) {
    case ReplyKind::confirmed:
        return;
    case ReplyKind::sessionEnded:
        endsFramework(screen, outcome.status);
        return;
    case ReplyKind::refused:
    case ReplyKind::unreadable:
        if (outcome.status == 500 || outcome.status == 200) {
            showErrorAlert(screen, outcome, std::move(path.retry), std::move(path.cancel));
            return;
        }
        break;
    case ReplyKind::notAnswered:
        break;
    }
    printReplyError(path.handlerName, outcome.error);
    showFailureAlert(screen, bodyOrFallback(outcome.body));
}

} // namespace quelvarin
