/*
 * Finds the view controller on top of the application's first window. The walk starts at a given
 * controller and repeatedly steps into a navigation controller's visible controller, a tab bar
 * controller's selected one, or else whatever the current controller presents. It stops at the
 * first controller with none of these.
 */
#include "ui/controllers/TopMostViewController.h"

#include "ui/app/Application.h"
#include "ui/app/Window.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controllers/TabBarController.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<ViewController> firstWindowRootViewController() {
    const auto window = Application::shared().firstWindow();
    return window ? window->rootViewController() : nullptr;
}

std::shared_ptr<ViewController> topMostViewController(const std::shared_ptr<ViewController>& controller) {
    auto current = controller;
    while (current) {
        if (const auto navigation = std::dynamic_pointer_cast<NavigationController>(current)) {
            current = navigation->visibleViewController();
            continue;
        }
        // A tab bar controller without a selection falls through to the presented check.
        if (const auto tabs = std::dynamic_pointer_cast<TabBarController>(current)) {
            if (auto selected = tabs->selectedViewController()) {
                current = selected;
                continue;
            }
        }
        // For example, a root tab bar controller selecting a navigation controller whose visible
        // controller presents a sheet yields the sheet.
        auto presented = current->presentedViewController();
        if (!presented) {
            return current;
        }
        current = presented;
    }
    // Reached when the start is null or a navigation controller has no visible controller.
    return nullptr;
}

std::shared_ptr<ViewController> topMostViewController() {
    return topMostViewController(firstWindowRootViewController());
}

} // namespace ui::inline quelvarin_platform
