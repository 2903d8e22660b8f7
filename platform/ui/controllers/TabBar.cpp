/*
 * Builds and lays out the buttons of a tab bar and keeps them in step with their items. The items,
 * the buttons and the buttons' image views sit in three vectors indexed alike, so index i of each
 * always belongs to the same tab. setItems rebuilds all three, wiring each button's tap to
 * onSelectItem with its index and each item's change observer to refresh, both through a weak
 * reference so neither keeps the bar alive. refresh recomputes every button's title, colours,
 * font, image and accessibility traits from the selection and tint, and layoutSubviews splits the
 * width evenly.
 */
#include "ui/controllers/TabBar.h"

#include "ui/controllers/ActionView.h"
#include "ui/controllers/TabBarItem.h"
#include "ui/graphics/Image.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform {

namespace {

constexpr double iconSide = 25;
constexpr double iconTop = 6;
constexpr double titleHeight = 14;
constexpr double titleBottom = 3;

// An item's button: its icon above its title.
class ItemButton : public ActionView {
    FOUNDATION_OBJECT(ItemButton)
public:
    const std::shared_ptr<ImageView>& imageView() const { return imageView_; }

protected:
    ItemButton() = default;

    void didCreate() override {
        ActionView::didCreate();
        imageView_->setContentMode(ContentMode::scaleAspectFit);
        imageView_->setUserInteractionEnabled(false);
        addSubview(imageView_);
    }

    void layoutSubviews() override {
        ActionView::layoutSubviews();
        const Rect area = bounds();
        // With no image the icon frame is left alone and the title keeps the frame the base layout
        // gave it.
        if (!imageView_->image()) {
            return; // a title alone stays centred
        }
        // For a 125 by 49 button the icon sits at x 62.5 - 12.5 = 50, y 6, 25 by 25, and the title
        // at y 49 - 3 - 14 = 32, 14 high, across the full width.
        imageView_->setFrame({area.midX() - iconSide / 2, iconTop, iconSide, iconSide});
        titleLabel()->setFrame({0, area.height() - titleBottom - titleHeight, area.width(), titleHeight});
    }

private:
    std::shared_ptr<ImageView> imageView_ = make<ImageView>();
};

// Images drawn as they are only when asked; the others keep their shape in the item's colour.
std::shared_ptr<Image> asTabImage(const std::shared_ptr<Image>& image) {
    // Null and images with an explicit rendering mode pass through unchanged; automatic ones
    // become templates so the image view's tint colour paints them.
    if (!image || image->renderingMode() != Image::RenderingMode::automatic) {
        return image;
    }
    return image->withRenderingMode(Image::RenderingMode::alwaysTemplate);
}

} // namespace

void TabBar::setItems(std::vector<std::shared_ptr<TabBarItem>> items) {
    // Old items may outlive this bar or move to another one, so their observers are cleared to
    // stop them refreshing this bar.
    for (const auto& item : items_) {
        item->setChangeObserver({});
    }
    for (const auto& button : buttons_) {
        button->removeFromSuperview();
    }
    buttons_.clear();
    imageViews_.clear();
    items_ = std::move(items);
    const auto weak = weakAs<TabBar>();
    for (std::size_t index = 0; index < items_.size(); ++index) {
        auto button = make<ItemButton>();
        imageViews_.push_back(button->imageView());
        // The closure holds the bar weakly, since the bar owns the button that owns the closure.
        button->onTap = [weak, index](ActionView&) {
            if (const auto self = weak.lock(); self && self->onSelectItem) {
                // A copy runs, so the callback may reassign onSelectItem while it is running.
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
    // A selection kept from the previous items survives only if its index still exists among the
    // new ones.
    if (selected_ && *selected_ >= items_.size()) {
        selected_.reset();
    }
    refresh();
    setNeedsLayout();
    // Lays out the new buttons at once, so their frames are set before setItems returns.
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
        // An empty selection compares unequal to every index, so no button counts as selected.
        const bool selected = selected_ == index;
        const auto attributes =
            item->effectiveTitleTextAttributes(selected ? BarItemState::selected : BarItemState::normal);
        // Precedence for the title, after its own attributes: tint colour when selected, else the
        // unselected tint, else grey; the image always uses this colour.
        const Color itemColor = selected ? tintColor() : unselectedTint_.value_or(Color::gray());
        const auto& label = buttons_[index]->titleLabel();
        buttons_[index]->setTitle(item->title());
        label->setTextColor(attributes && attributes->foregroundColor ? *attributes->foregroundColor
                                                                      : itemColor);
        label->setFont(attributes && attributes->font ? *attributes->font : Font::systemFont(10));
        const auto& image = selected && item->selectedImage() ? item->selectedImage() : item->image();
        imageViews_[index]->setImage(asTabImage(image));
        imageViews_[index]->setTintColor(itemColor);
        // Hiding the image view when there is no image also makes ItemButton keep the title
        // centred.
        imageViews_[index]->setHidden(!image);
        buttons_[index]->setNeedsLayout();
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
    // With a width of 375 and three buttons each is 125 wide, placed at x 0, 125 and 250.
    const double width = size.width / static_cast<double>(buttons_.size());
    for (std::size_t index = 0; index < buttons_.size(); ++index) {
        buttons_[index]->setFrame({width * static_cast<double>(index), 0, width, size.height});
    }
}

} // namespace ui::inline quelvarin_platform
