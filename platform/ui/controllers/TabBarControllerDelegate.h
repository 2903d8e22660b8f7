#pragma once

#include "dispatch/RequiresCpp20.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class TabBarController;
class ViewController;

/// Hears about tab selections made by the user (never about selections made by code).
class TabBarControllerDelegate {
public:
    virtual ~TabBarControllerDelegate() = default;

    /// False keeps the current tab.
    virtual bool shouldSelect(TabBarController& tabBarController,
                              const std::shared_ptr<ViewController>& controller) {
        (void)tabBarController, (void)controller;
        return true;
    }
    virtual void didSelect(TabBarController& tabBarController,
                           const std::shared_ptr<ViewController>& controller) {
        (void)tabBarController, (void)controller;
    }
};

} // namespace ui::inline quelvarin_platform
