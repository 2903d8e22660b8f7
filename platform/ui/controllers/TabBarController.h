#pragma once

#include "ui/controllers/ViewController.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class TabBar;
class TabBarControllerDelegate;

/// Shows one of its child controllers at a time above a tab bar holding their tab bar items.
/// Selecting another tab swaps the shown child with appearance callbacks (old viewWillDisappear,
/// new viewWillAppear, old viewDidDisappear, new viewDidAppear) when the controller is on screen.
class TabBarController : public ViewController {
    FOUNDATION_OBJECT(TabBarController)
public:
    /// The selected index when there is no tab.
    static constexpr std::size_t notFound = std::numeric_limits<std::size_t>::max();

    static std::shared_ptr<TabBarController> create();

    const std::vector<std::shared_ptr<ViewController>>& viewControllers() const { return tabs_; }
    /// Replaces the tabs (nulls and repeats dropped); the selection stays when its index still
    /// exists, else goes to the first tab.
    void setViewControllers(std::vector<std::shared_ptr<ViewController>> controllers, bool animated = false);
    std::shared_ptr<ViewController> selectedViewController() const;
    /// Ignored when `controller` is not one of the tabs.
    void setSelectedViewController(const std::shared_ptr<ViewController>& controller);
    std::size_t selectedIndex() const { return selected_; }
    /// Ignored when out of range.
    void setSelectedIndex(std::size_t index);
    /// The bar (loads the view).
    std::shared_ptr<TabBar> tabBar();
    std::shared_ptr<TabBarControllerDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<TabBarControllerDelegate>& delegate) { delegate_ = delegate; }

protected:
    TabBarController() = default;
    TabBarController(std::optional<std::string> nibName, std::shared_ptr<foundation::Bundle> bundle)
        : ViewController(std::move(nibName), std::move(bundle)) {}
    explicit TabBarController(const Coder& coder)
        : ViewController(coder) {}
    void loadView() override;
    void viewDidLoad() override;

private:
    /// Shows the tab at `index` in place of `previous`.
    void show(const std::shared_ptr<ViewController>& previous);
    /// A tap on the bar: asks the delegate, selects, tells the delegate.
    void userSelected(std::size_t index);
    void updateBar();

    std::vector<std::shared_ptr<ViewController>> tabs_;
    std::size_t selected_ = notFound;
    std::shared_ptr<View> contentView_;
    std::shared_ptr<TabBar> bar_;
    std::weak_ptr<TabBarControllerDelegate> delegate_;
};

} // namespace ui::inline quelvarin_platform
