#include "ui/controllers/TabBar.h"

#include "ui/controllers/ActionView.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/view/Label.h"

namespace ui {

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    for (const auto& item : items_) {
        item->setChangeObserver({});
    }
    for (const auto& button : buttons_) {
        button->removeFromSuperview();
    }
    buttons_.clear();
    items_ = std::move(items);
    const auto weak = weakAs<TabBar>();
    for (std::size_t index = 0; index < items_.size(); ++index) {
        auto button = make<ActionView>();
        button->onTap = [weak, index](ActionView&) {
            if (const auto self = weak.lock(); self && self->onSelectItem) {
                const auto select = self->onSelectItem;
                select(index);
            }
        };
        items_[index]->setChangeObserver([weak] {
            if (const auto self = weak.lock()) {
                self->refresh();
            }
        });
        addSubview(button);
        buttons_.push_back(button);
    }
    if (selected_ && *selected_ >= items_.size()) {
        selected_.reset();
    }
    refresh();
    setNeedsLayout();
    layoutIfNeeded();
}

std::shared_ptr<TabBarItem> TabBar::selectedItem() const {
    return selected_ && *selected_ < items_.size() ? items_[*selected_] : nullptr;
}

void TabBar::setSelectedIndex(std::optional<std::size_t> index) {
    selected_ = index && *index < items_.size() ? index : std::nullopt;
    refresh();
}

void TabBar::setUnselectedItemTintColor(std::optional<Color> color) {
    unselectedTint_ = std::move(color);
    refresh();
}

void TabBar::refresh() {
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        const auto& item = items_[index];
        const bool selected = selected_ == index;
        const auto attributes =
            item->effectiveTitleTextAttributes(selected ? BarItemState::selected : BarItemState::normal);
        auto color = selected ? tintColor() : unselectedTint_.value_or(Color::gray());
        if (attributes && attributes->foregroundColor) {
            color = *attributes->foregroundColor;
        }
        const auto& label = buttons_[index]->titleLabel();
        buttons_[index]->setTitle(item->title());
        label->setTextColor(color);
        label->setFont(attributes && attributes->font ? *attributes->font : Font::systemFont(10));
        if (selected) {
            buttons_[index]->setAccessibilityTraits(AccessibilityTraits::button |
                                                    AccessibilityTraits::selected);
        } else {
            buttons_[index]->setAccessibilityTraits(AccessibilityTraits::button);
        }
    }
}

void TabBar::traitCollectionDidChange(const std::optional<TraitCollection>& previous) {
    View::traitCollectionDidChange(previous);
    refresh();
}

void TabBar::layoutSubviews() {
    View::layoutSubviews();
    if (buttons_.empty()) {
        return;
    }
    const auto size = bounds().size;
    const double width = size.width / static_cast<double>(buttons_.size());
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        buttons_[index]->setFrame({width * static_cast<double>(index), 0, width, size.height});
    }
}

} // namespace ui
