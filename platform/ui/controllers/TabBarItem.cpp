/*
 * Holds what a tab bar shows for one tab and tells its one change observer after every setter
 * except setTag, so the bar showing it can refresh. create writes the fields directly, so building
 * an item notifies no one. Title attributes are kept per state; an empty value removes them, and
 * effectiveTitleTextAttributes falls back to the shared appearance proxy when the item has none
 * for that state.
 */
#include "ui/controllers/TabBarItem.h"

#include "ui/graphics/Image.h"

namespace ui::inline quelvarin_platform {

std::shared_ptr<TabBarItem> TabBarItem::create(std::optional<std::string> title, std::shared_ptr<Image> image,
                                               std::shared_ptr<Image> selectedImage, int tag) {
    auto item = make<TabBarItem>();
    item->title_ = std::move(title);
    item->image_ = std::move(image);
    item->selectedImage_ = std::move(selectedImage);
    item->tag_ = tag;
    return item;
}

void TabBarItem::setTitle(std::optional<std::string> title) {
    title_ = std::move(title);
    notify();
}

void TabBarItem::setImage(std::shared_ptr<Image> image) {
    image_ = std::move(image);
    notify();
}

void TabBarItem::setSelectedImage(std::shared_ptr<Image> image) {
    selectedImage_ = std::move(image);
    notify();
}

void TabBarItem::setTitleTextAttributes(std::optional<TitleTextAttributes> attributes, BarItemState state) {
    if (attributes) {
        attributes_[state] = *attributes;
    } else {
        attributes_.erase(state);
    }
    notify();
}

std::optional<TitleTextAttributes> TabBarItem::titleTextAttributes(BarItemState state) const {
    const auto found = attributes_.find(state);
    return found == attributes_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<TitleTextAttributes> TabBarItem::effectiveTitleTextAttributes(BarItemState state) const {
    // Own attributes replace the proxy's as a whole; empty fields inside them are not filled from
    // the proxy.
    if (auto own = titleTextAttributes(state)) {
        return own;
    }
    return appearance().titleTextAttributes(state);
}

void TabBarItem::notify() {
    if (changed_) {
        // A copy runs, so an observer that replaces or clears itself does not destroy the function
        // being called.
        const auto observer = changed_;
        observer();
    }
}

} // namespace ui::inline quelvarin_platform
