#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {
class AlertController;
class NavigationController;
class ViewController;
} // namespace ui::inline quelvarin_platform

namespace ui::inline quelvarin_platform::testing {

/// What the user sees on top: the top-most controller from the first window's root.
std::shared_ptr<ViewController> topViewController();
/// The controllers presented one over the other, starting with what `root` (default: the first
/// window's root controller) presents.
std::vector<std::shared_ptr<ViewController>> presentedChain(std::shared_ptr<ViewController> root = nullptr);
/// The stack of the navigation controller `controller` is in (or is); empty when there is none.
std::vector<std::shared_ptr<ViewController>>
navigationStack(const std::shared_ptr<ViewController>& controller);
/// The alert on screen: the last alert of the presented chain that is not being dismissed.
std::shared_ptr<AlertController> currentAlert();
/// Taps the button of the current alert's action titled `title` as a user would: the button must
/// be visible and be what a touch at its centre hits. False (nothing happens) otherwise.
bool tapAlertAction(const std::string& title);

} // namespace ui::inline quelvarin_platform::testing
