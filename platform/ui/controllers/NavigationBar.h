#pragma once

#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {

class ActionView;
class Label;
class NavigationItem;

/// The bar at the top of a navigation controller: the top item's title, a back button when there
/// is a previous item (unless the top item hides it or has left items), and the items' views.
class NavigationBar : public View {
    FOUNDATION_OBJECT(NavigationBar)
public:
    static constexpr double height = 44;

    /// Run by a tap on the back button (the navigation controller pops).
    std::function<void()> onBack;

    /// Shows `top`, with `previous` as the item the back button returns to (null at the root).
    void showItems(const std::shared_ptr<NavigationItem>& top,
                   const std::shared_ptr<NavigationItem>& previous);
    std::shared_ptr<NavigationItem> topItem() const { return top_.lock(); }
    std::shared_ptr<NavigationItem> backItem() const { return previous_.lock(); }
    const std::shared_ptr<Label>& titleLabel() const { return titleLabel_; }
    const std::shared_ptr<ActionView>& backButton() const { return backButton_; }
    /// The views of the left and right items, in order.
    const std::vector<std::shared_ptr<View>>& leftItemViews() const { return leftViews_; }
    const std::vector<std::shared_ptr<View>>& rightItemViews() const { return rightViews_; }

protected:
    explicit NavigationBar(const Rect& frame);
    void didCreate() override;
    void layoutSubviews() override;

private:
    void rebuild();

    std::weak_ptr<NavigationItem> top_;
    std::weak_ptr<NavigationItem> previous_;
    std::shared_ptr<Label> titleLabel_;
    std::shared_ptr<ActionView> backButton_;
    std::vector<std::shared_ptr<View>> leftViews_;
    std::vector<std::shared_ptr<View>> rightViews_;
};

} // namespace ui::inline quelvarin_platform
