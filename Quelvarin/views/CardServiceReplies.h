#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui {
class ViewController;
}

// The building blocks that the card-service reply handlers of the screens share: the console line,
// the failure alert, the error alert of a 500, and the two ends that report to the host.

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

/// 401: the screen is dismissed, then the host receives "SESSION_EXPIRED".
void endSession(const std::shared_ptr<ui::ViewController>& screen);

/// 403: the fallback text for 2 seconds, then dismissal and "SOMETHING_WENTWORNG" to the host.
void endRefused(const std::shared_ptr<ui::ViewController>& screen);

/// The two ends of the card operations: 401 ends the session, 403 the refused way; true when the
/// status was one of them.
bool endsFramework(const std::shared_ptr<ui::ViewController>& screen, int status);

} // namespace quelvarin
