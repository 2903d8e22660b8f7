#pragma once

#include "ui/view/View.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

class ActionView;
class ImageView;
class TabBarItem;

/// The bar of a tab bar controller: one button per item, side by side, each its item's image (the
/// selected image on the selected item, when it has one) above its title. The selected item's
/// title takes its selected attributes, else the bar's tint colour; the others their normal
/// attributes, else `unselectedItemTintColor`, else grey. Images not marked to draw as they are
/// keep only their shape, in the tint (selected) or unselected tint colour.
class TabBar : public View {
    FOUNDATION_OBJECT(TabBar)
public:
    static constexpr double height = 49;

    /// Run by a tap on an item's button, with the item's index.
    std::function<void(std::size_t)> onSelectItem;

    const std::vector<std::shared_ptr<TabBarItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<TabBarItem>> items);
    std::shared_ptr<TabBarItem> selectedItem() const;
    /// Selects by index (out of range: none).
    void setSelectedIndex(std::optional<std::size_t> index);
    std::optional<Color> unselectedItemTintColor() const { return unselectedTint_; }
    void setUnselectedItemTintColor(std::optional<Color> color);
    /// The buttons, one per item, in order.
    const std::vector<std::shared_ptr<ActionView>>& itemViews() const { return buttons_; }
    /// The image view inside each button, in order.
    const std::vector<std::shared_ptr<ImageView>>& itemImageViews() const { return imageViews_; }
    /// Applies the items' current titles and attributes to the buttons again.
    void refresh();

protected:
    explicit TabBar(const Rect& frame)
        : View(frame) {}
    void layoutSubviews() override;
    void tintColorDidChange() override { refresh(); }
    void traitCollectionDidChange(const std::optional<TraitCollection>& previous) override;

private:
    std::vector<std::shared_ptr<TabBarItem>> items_;
    std::vector<std::shared_ptr<ActionView>> buttons_;
    std::vector<std::shared_ptr<ImageView>> imageViews_;
    std::optional<std::size_t> selected_;
    std::optional<Color> unselectedTint_;
};

} // namespace ui::inline quelvarin_platform
