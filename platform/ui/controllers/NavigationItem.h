#pragma once

#include "foundation/Object.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

class BarButtonItem;

/// What a navigation bar shows while its controller is on top: the title, whether the back button
/// shows, and the items on each side.
class NavigationItem : public foundation::Object {
    FOUNDATION_OBJECT(NavigationItem)
public:
    const std::optional<std::string>& title() const { return title_; }
    void setTitle(std::optional<std::string> title);
    bool hidesBackButton() const { return hidesBackButton_; }
    void setHidesBackButton(bool hides, bool animated = false);
    const std::vector<std::shared_ptr<BarButtonItem>>& leftBarButtonItems() const { return left_; }
    void setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);
    /// The first left item, if any.
    std::shared_ptr<BarButtonItem> leftBarButtonItem() const {
        return left_.empty() ? nullptr : left_.front();
    }
    const std::vector<std::shared_ptr<BarButtonItem>>& rightBarButtonItems() const { return right_; }
    void setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool animated = false);

    /// The bar showing this item redraws on every change.
    void setChangeObserver(std::function<void()> observer) { changed_ = std::move(observer); }

protected:
    explicit NavigationItem(std::optional<std::string> title = std::nullopt)
        : title_(std::move(title)) {}

private:
    void notify();

    std::optional<std::string> title_;
    bool hidesBackButton_ = false;
    std::vector<std::shared_ptr<BarButtonItem>> left_;
    std::vector<std::shared_ptr<BarButtonItem>> right_;
    std::function<void()> changed_;
};

} // namespace ui::inline quelvarin_platform
