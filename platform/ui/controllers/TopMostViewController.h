#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class ViewController;

/// The root view controller of the application's first window (null without a window or root).
std::shared_ptr<ViewController> firstWindowRootViewController();

/// The controller on top, starting from `controller`: a navigation controller's visible
/// controller, a tab bar controller's selected one, else what the controller presents, followed
/// down to the end; null when `controller` is null.
std::shared_ptr<ViewController> topMostViewController(const std::shared_ptr<ViewController>& controller);

/// `topMostViewController` from the first window's root view controller.
std::shared_ptr<ViewController> topMostViewController();

} // namespace ui::inline quelvarin_platform
