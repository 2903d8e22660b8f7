/*
 * Each setter stores its value and then calls the change observer, so a bar showing this item
 * rebuilds at once. The animated flags are ignored.
 */
#include "ui/controllers/NavigationItem.h"

#include "ui/controllers/BarButtonItem.h"

namespace ui::inline quelvarin_platform {

void NavigationItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notify();
}

void NavigationItem::setHidesBackButton(bool hides, bool) {
    hidesBackButton_ = hides;
    notify();
}

void NavigationItem::setLeftBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    left_ = std::move(items);
    notify();
}

void NavigationItem::setRightBarButtonItems(std::vector<std::shared_ptr<BarButtonItem>> items, bool) {
    right_ = std::move(items);
    notify();
}

// An empty observer does nothing. The observer is copied so that the call survives the observer
// replacing itself through `setChangeObserver`.
void NavigationItem::notify() {
    if (changed_) {
        const auto observer = changed_;
        observer();
    }
}

} // namespace ui::inline quelvarin_platform
