/*
 * Lays out a row of item views. setItems turns each item into its custom view or a system button,
 * and layoutSubviews places the views from the leading edge, each centred vertically at its own
 * size.
 */
#include "Ostrevalkine/controls/NuvDatePickerToolbar.h"

#include "ui/controllers/BarButtonItem.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Font.h"
#include "ui/view/Label.h"

namespace ostrevalkine {

namespace {
constexpr double titleSize = 17;

std::shared_ptr<ui::View> makeButton(const NuvDatePickerToolbar::Item& item) {
    const auto button = ui::make<ui::Button>(ui::Button::ButtonType::system);
    button->setTitle(item.barItem->title());
    button->titleLabel()->setFont(item.style == NuvDatePickerToolbar::ItemStyle::done
                                      ? ui::Font::boldSystemFont(titleSize)
                                      : ui::Font::systemFont(titleSize));
    // Without a tint the button keeps its default colours.
    if (item.tintColor) {
        button->setTintColor(item.tintColor);
        button->setTitleColor(item.tintColor);
    }
    // Copied once, so later changes to the bar item's enabled flag or tag never reach the button.
    button->setEnabled(item.barItem->isEnabled());
    button->setTag(item.barItem->tag());
    // The item may be replaced while the bar lives: the button never keeps it alive.
    button->addTarget(
        [weak = std::weak_ptr<ui::BarButtonItem>(item.barItem)](ui::Control&) {
            const auto barItem = weak.lock();
            if (barItem && barItem->action) {
                // The action is copied before the call, so it may replace itself while running.
                const auto action = barItem->action;
                action(*barItem);
            }
        },
        ui::ControlEvents::touchUpInside);
    // Sizing here fixes the width and height that layoutSubviews uses.
    button->sizeToFit();
    return button;
}
} // namespace

std::shared_ptr<NuvDatePickerToolbar> NuvDatePickerToolbar::create() {
    return ui::make<NuvDatePickerToolbar>();
}

void NuvDatePickerToolbar::setItems(std::vector<Item> items) {
    for (const auto& view : itemViews_) {
        view->removeFromSuperview();
    }
    itemViews_.clear();
    items_.clear();
    for (auto& item : items) {
        // Items without a bar item are dropped, so items() can be shorter than the list passed in.
        if (!item.barItem) {
            continue;
        }
        auto view = item.barItem->customView() ? item.barItem->customView() : makeButton(item);
        addSubview(view);
        itemViews_.push_back(std::move(view));
        items_.push_back(std::move(item));
    }
    setNeedsLayout();
}

void NuvDatePickerToolbar::layoutSubviews() {
    ui::View::layoutSubviews();
    const double height = bounds().height();
    double x = itemSpacing;
    for (const auto& view : itemViews_) {
        const auto size = view->frame().size;
        // Example: a 50-point-high bar and a 30-point-high button give y = 10; with widths 90 and
        // 100 the two items start at x = 8 and x = 106.
        view->setFrame({x, (height - size.height) / 2, size.width, size.height});
        x += size.width + itemSpacing;
    }
}

} // namespace ostrevalkine
