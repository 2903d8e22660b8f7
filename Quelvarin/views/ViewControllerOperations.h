#pragma once

#include "Quelvarin/models/NuvSDKDismissType.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/TopMostViewController.h"
#include "ui/graphics/Color.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {
class ViewController;
}

// What the product's screens do to talk to the cardholder and to end the framework. None of these
// keeps state of its own beyond what it shows.

namespace quelvarin {

/// `UIApplication.topMostViewController()`: from a start controller (the first window's root by
/// default) down through navigation, tab bar and presented controllers.
using ui::firstWindowRootViewController;
using ui::topMostViewController;

/// `showAlert(message:seconds:completion:)`: on the next turn of the main queue `controller`
/// presents an alert titled `message` (no message line, no actions); `seconds` after it is shown it
/// is dismissed and `completion(true)` runs at once. When the presentation is refused the
/// completion still runs `seconds` later, so that whoever waits for it goes on.
void showAlert(const std::shared_ptr<ui::ViewController>& controller, const std::string& message, int seconds,
               std::function<void(bool)> completion = {});

/// `showActionAlert(title:message:...)`: on the next turn of the main queue `controller` presents an
/// alert with up to two actions: the first ("Retry" unless titled, default style) when `showFirst`,
/// the second ("Cancel" unless titled, cancel style) when `showSecond`. A tap closes the alert and
/// runs that action's handler.
void showActionAlert(const std::shared_ptr<ui::ViewController>& controller, const std::string& title,
                     std::optional<std::string> message, bool showFirst = true,
                     std::optional<std::string> firstTitle = std::nullopt, bool showSecond = true,
                     std::optional<std::string> secondTitle = std::nullopt,
                     ui::AlertAction::Handler firstHandler = {}, ui::AlertAction::Handler secondHandler = {});

/// `showToast(message:...)`: a rounded label with white 15-point text on `backgroundColor` (70 %
/// black when none) centred above the safe area's bottom (`bottomOffset`, negative lifts it),
/// 15 points from both sides at least. It fades in over 0.5 s, stays `delay` seconds, fades out
/// over 1 s and is removed.
void showToast(const std::shared_ptr<ui::ViewController>& controller, const std::string& message,
               std::optional<ui::Color> backgroundColor, double delay, double bottomOffset);

/// `navigateToPreviousViewController`: pops the top screen of the controller's navigation
/// controller, animated; nothing outside a navigation controller. The screen popped still belongs to
/// that framework for the close operations below.
void navigateToPreviousViewController(const std::shared_ptr<ui::ViewController>& controller);

/// `closeSDK(reason:)`: dismisses the framework `controller` belongs to, with all it presents (for a
/// screen popped off it too), then reports the reason's text to the entry object's `onSDKClose`, if
/// set. The framework's closing is reported once: a later close of the same screen or of another
/// screen of the same framework (a late reply, a second request failing) neither dismisses nor
/// reports again; nor does any close once the host has closed the framework (`closedByHost`).
void closeSDK(const std::shared_ptr<ui::ViewController>& controller, NuvSDKDismissType reason);

/// `closeSDK_onClickClose`: the card screen's close image; as `closeSDK` with "USER_CLOSED".
void closeSDK_onClickClose(const std::shared_ptr<ui::ViewController>& controller);

/// `showAlert` of `message` for `seconds` on the framework's screen now on top (whichever screen
/// `controller` is, covered or popped off), then `closeSDK` with `reason`. The closing is the
/// framework's from the start: no other close of its screens shows or reports anything meanwhile, and
/// when the host closes the framework meanwhile nothing is reported.
void closeSDKAfterAlert(const std::shared_ptr<ui::ViewController>& controller, NuvSDKDismissType reason,
                        const std::string& message, int seconds);

/// The host closes the framework whose outermost controller is `controller`: from now on no close
/// operation of its screens (those popped off it included) dismisses or reports anything, a late
/// reply's included.
void closedByHost(const std::shared_ptr<ui::ViewController>& controller);

/// Dismisses the framework whose outermost controller is `controller` with everything above it: the
/// dismissal is asked of the controller that presents it (of `controller` itself when nothing does).
void dismissFramework(const std::shared_ptr<ui::ViewController>& controller,
                      std::function<void()> completion = {});

} // namespace quelvarin
