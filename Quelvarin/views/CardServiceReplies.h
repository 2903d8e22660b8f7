#pragma once

#include "Quelvarin/service/ReplyOutcome.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui::inline quelvarin_platform {
class ViewController;
}

// The building blocks that the card-service reply handlers of the screens share: the console line,
// the failure alert, the error alert of a 500, the two ends that report to the host, and the failure
// path that most operations share for a reply that was not confirmed.

namespace quelvarin {

/// The text every failure falls back to.
inline constexpr const char* somethingWentWrong = "Something went wrong. please try again";

/// "Error in <name> " and the client's error text, or "Error in <name>" when there is none.
void printReplyError(std::string_view handlerName, const std::optional<std::string>& error);

/// `message` for 2 seconds, then `screen` is dismissed (closing the framework; the host is not told).
void showFailureAlert(const std::shared_ptr<ui::ViewController>& screen, const std::string& message);

/// The error object's message, any other body as it arrived, or the fallback text when none arrived.
std::string bodyOrFallback(const std::optional<std::string>& body);

/// The error body's `detailMessage`, or the fallback text when the body, record or field is absent.
std::string detailMessageOrFallback(const std::optional<std::string>& body);

/// The alert of a 500: "Error", the body's `detailMessage` (or the fallback), "Retry" and "Cancel".
void showErrorAlert(const std::shared_ptr<ui::ViewController>& screen, const std::optional<std::string>& body,
                    std::function<void()> retry, std::function<void()> cancel);

/// The same alert for a reply that was not confirmed: the service's `detailMessage` (or the fallback).
void showErrorAlert(const std::shared_ptr<ui::ViewController>& screen, const ReplyOutcomeBase& outcome,
                    std::function<void()> retry, std::function<void()> cancel);

/// 401: the screen is dismissed, then the host receives "SESSION_EXPIRED".
void endSession(const std::shared_ptr<ui::ViewController>& screen);

/// 403: the fallback text for 2 seconds, then dismissal and "SOMETHING_WENTWORNG" to the host.
void endRefused(const std::shared_ptr<ui::ViewController>& screen);

/// The two ends of the card operations: 401 ends the session, 403 the refused way; true when the
/// status was one of them.
bool endsFramework(const std::shared_ptr<ui::ViewController>& screen, int status);

/// The console line of a "fetchTransactions" reply that was not confirmed: "Error in fetchTransaction - "
/// and "the reply could not be read" for an unreadable reply, otherwise the client's error text or,
/// without one, `fallback`.
void printTransactionsFailure(const ReplyOutcomeBase& outcome, std::string_view fallback);

/// What an operation does when its reply is not confirmed.
struct FailurePath {
    /// The handler's name in the console line ("Error in <name> ...").
    std::string_view handlerName;
    /// The error alert's "Retry" and "Cancel".
    std::function<void()> retry = {};
    std::function<void()> cancel = {};
};

/// The failure path most operations share: a session end ends the framework; a 500, a readable
/// refusal and an unreadable reply show the error alert with Retry and Cancel; any other status and
/// a reply that never came print the console line and show the failure alert (the body as it
/// arrived, or the fallback), which closes the screen. Nothing for a confirmed reply.
void takeFailurePath(const std::shared_ptr<ui::ViewController>& screen, const ReplyOutcomeBase& outcome,
                     FailurePath path);

} // namespace quelvarin
