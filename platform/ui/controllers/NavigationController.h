#pragma once

#include "ui/controllers/ViewController.h"

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class NavigationBar;
class TransitionCoordinator;

/// A stack of screens, the top one shown under a navigation bar. It owns its stack (each screen is
/// a child); a push or pop changes the stack at once and then swaps the views, animated over
/// `defaultTransitionDuration` or on the same turn, with appearance callbacks when the navigation
/// controller is on screen: the old top's viewWillDisappear, the new top's viewWillAppear, then
/// viewDidDisappear and viewDidAppear. A popped screen is released once its transition ends.
class NavigationController : public ViewController {
    FOUNDATION_OBJECT(NavigationController)
public:
    /// `init(rootViewController:)`.
    static std::shared_ptr<NavigationController> create(const std::shared_ptr<ViewController>& root);

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return stack_; }
    /// Replaces the stack (nulls and repeats dropped); navigation controllers cannot be stacked.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated);
    std::shared_ptr<ViewController> topViewController() const {
        return stack_.empty() ? nullptr : stack_.back();
    }
    /// What is presented over the navigation controller, else the top screen.
    std::shared_ptr<ViewController> visibleViewController() const;

    /// Ignored for null, a screen already in the stack, or a navigation controller.
    void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
    /// Pops the top screen; null (and nothing changes) at the root.
    std::shared_ptr<ViewController> popViewController(bool animated);
    /// Pops down to the root; returns the popped screens, bottom first.
    std::vector<std::shared_ptr<ViewController>> popToRootViewController(bool animated);
    /// Pops down to `controller`; nothing when it is not in the stack.
    std::vector<std::shared_ptr<ViewController>>
    popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);

    bool isNavigationBarHidden() const { return barHidden_; }
    void setNavigationBarHidden(bool hidden, bool animated);
    /// The bar (loads the view).
    std::shared_ptr<NavigationBar> navigationBar();

protected:
    NavigationController() = default;
    NavigationController(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle)
        : ViewController(std::move(nibName), std::move(bundle)) {}
    explicit NavigationController(const Coder& coder)
        : ViewController(coder) {}
    void loadView() override;
    void viewDidLoad() override;

private:
    /// Makes `controllers` the stack and shows its top.
    void changeStack(std::vector<std::shared_ptr<ViewController>> controllers, bool animated, bool popping);
    void updateBar();

    std::vector<std::shared_ptr<ViewController>> stack_;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<NavigationBar> bar_;
    bool barHidden_ = false;
};

} // namespace ui::inline quelvarin_platform
