#pragma once

#include "ui/view/View.h"

#include <memory>
#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {
class BarButtonItem;
}

namespace ostrevalkine {

/// The bar above the date picker's wheel: its items side by side from the leading edge, a titled
/// item as a button in the item's tint (bold for the done style), a custom view as it is.
class NuvDatePickerToolbar : public ui::View {
    FOUNDATION_OBJECT(NuvDatePickerToolbar)
public:
    /// Values as on the platform.
    enum class BarStyle { defaultStyle = 0, black = 1 };
    enum class ItemStyle { plain = 0, done = 2 };
    struct Item {
        std::shared_ptr<ui::BarButtonItem> barItem;
        ItemStyle style = ItemStyle::plain;
        /// The title's colour; the bar's tint when none.
        std::optional<ui::Color> tintColor;
    };

    /// Space before the first item and between items, in points.
    static constexpr double itemSpacing = 8;

    static std::shared_ptr<NuvDatePickerToolbar> create();

    const std::vector<Item>& items() const { return items_; }
    /// Replaces the items and the views that show them.
    void setItems(std::vector<Item> items);
    /// The view of each item, in order: its custom view, else a button running its action.
    const std::vector<std::shared_ptr<ui::View>>& itemViews() const { return itemViews_; }
    BarStyle barStyle() const { return barStyle_; }
    void setBarStyle(BarStyle style) { barStyle_ = style; }
    bool isTranslucent() const { return translucent_; }
    void setTranslucent(bool translucent) { translucent_ = translucent; }

protected:
    NuvDatePickerToolbar() = default;
    void layoutSubviews() override;

private:
    std::vector<Item> items_;
    std::vector<std::shared_ptr<ui::View>> itemViews_;
    BarStyle barStyle_ = BarStyle::defaultStyle;
    bool translucent_ = true;
};

} // namespace ostrevalkine
