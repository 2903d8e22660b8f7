/*
 * Shows the top navigation item's title, a back button and one view per left and right bar button
 * item. `showItems` keeps weak references to the top and previous items, makes the bar the top
 * item's change observer, and calls `rebuild`. `rebuild` removes the old item views, makes new
 * ones and forces a layout pass. `layoutSubviews` packs the back button and left views from the
 * left edge and the right views from the right edge, then centres the title in the space that is
 * equally free on both sides. The title label and back button are made once in `didCreate` and
 * reused by every rebuild.
 */
#include "ui/controllers/NavigationBar.h"

#include "ui/controllers/ActionView.h"
#include "ui/controllers/BarButtonItem.h"
#include "ui/controllers/NavigationItem.h"
#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform {

namespace {
constexpr double margin = 8;
constexpr double buttonWidth = 70;

// Gives one view per item, in item order. An item with a custom view gives that view as it is. Any
// other item gets a new `ActionView` of `buttonWidth` by the bar height, carrying the item's title
// and enabled state, and the item is told about it through `setView`.
std::vector<std::shared_ptr<View>> makeItemViews(const std::vector<std::shared_ptr<BarButtonItem>>& items) {
    std::vector<std::shared_ptr<View>> views;
    for (const auto& item : items) {
        if (item->customView()) {
            views.push_back(item->customView());
            continue;
        }
        auto button = make<ActionView>(Rect{0, 0, buttonWidth, NavigationBar::height});
        button->setTitle(item->title());
        button->setEnabled(item->isEnabled());
        // Holds the item weakly so the button does not keep it alive; a tap that comes after the
        // item is gone does nothing.
        button->onTap = [weak = std::weak_ptr<BarButtonItem>(item)](ActionView&) {
            if (const auto tapped = weak.lock(); tapped && tapped->action) {
                // The action is copied before the call, so the callable keeps running even if it
                // reassigns `tapped->action` itself.
                const auto action = tapped->action;
                action(*tapped);
            }
        };
        item->setView(button);
        views.push_back(button);
    }
    return views;
}
} // namespace

NavigationBar::NavigationBar(const Rect& frame)
    : View(frame) {}

void NavigationBar::didCreate() {
    View::didCreate();
    // Dynamic colours, so the bar follows dark mode.
    setBackgroundColor(Color::systemBackground());
    titleLabel_ = make<Label>();
    titleLabel_->setTextColor(Color::label());
    titleLabel_->setTextAlignment(TextAlignment::center);
    titleLabel_->setFont(Font::boldSystemFont(17));
    addSubview(titleLabel_);
    backButton_ = make<ActionView>(Rect{0, 0, buttonWidth, height});
    backButton_->setTitle("Back");
    backButton_->setHidden(true);
    // Weak because the bar owns the button that owns this handler. `onBack` is copied before the
    // call for the same reason as the item actions.
    backButton_->onTap = [weak = weakAs<NavigationBar>()](ActionView&) {
        if (const auto self = weak.lock(); self && self->onBack) {
            const auto back = self->onBack;
            back();
        }
    };
    addSubview(backButton_);
}

void NavigationBar::showItems(const std::shared_ptr<NavigationItem>& top,
                              const std::shared_ptr<NavigationItem>& previous) {
    // Unhooks the item that is no longer on top, so its later edits stop rebuilding this bar. When
    // it is the same item, its observer is simply overwritten below.
    if (const auto old = top_.lock(); old && old != top) {
        old->setChangeObserver({});
    }
    top_ = top;
    previous_ = previous;
    if (top) {
        // Any setter on the top item now rebuilds the bar. The capture is weak so the item does
        // not keep the bar alive.
        top->setChangeObserver([weak = weakAs<NavigationBar>()] {
            if (const auto self = weak.lock()) {
                self->rebuild();
            }
        });
    }
    rebuild();
}

void NavigationBar::rebuild() {
    for (const auto& view : leftViews_) {
        view->removeFromSuperview();
    }
    for (const auto& view : rightViews_) {
        view->removeFromSuperview();
    }
    leftViews_.clear();
    rightViews_.clear();
    const auto top = top_.lock();
    // With no top item, the title is cleared.
    titleLabel_->setText(top ? top->title() : std::nullopt);
    if (top) {
        leftViews_ = makeItemViews(top->leftBarButtonItems());
        rightViews_ = makeItemViews(top->rightBarButtonItems());
    }
    for (const auto& view : leftViews_) {
        addSubview(view);
    }
    for (const auto& view : rightViews_) {
        addSubview(view);
    }
    const auto previous = previous_.lock();
    // Shown only when there is a top and a previous item, the top does not hide the back button,
    // and the top has no left items.
    backButton_->setHidden(!top || !previous || top->hidesBackButton() || !leftViews_.empty());
    // Uses the previous item's title, or "Back" when there is no previous item or it has no title.
    backButton_->setTitle(previous && previous->title() ? previous->title()
                                                        : std::optional<std::string>("Back"));
    // Lays out at once so that frames are correct when `rebuild` returns.
    setNeedsLayout();
    layoutIfNeeded();
}

void NavigationBar::layoutSubviews() {
    View::layoutSubviews();
    const auto size = bounds().size;
    // Puts a view at x, centred vertically by its own height, keeping its size, and returns its
    // width. For example, bar height 44 and view height 30 give y = 7.
    const auto centred = [&](const std::shared_ptr<View>& view, double x) {
        const auto frame = view->frame();
        view->setFrame({x, (size.height - frame.height()) / 2, frame.width(), frame.height()});
        return frame.width();
    };
    double left = margin;
    if (!backButton_->isHidden()) {
        left += centred(backButton_, left) + margin;
    }
    for (const auto& view : leftViews_) {
        left += centred(view, left) + margin;
    }
    // Right views are placed from right to left, so the first right item ends up at the far right.
    double right = size.width - margin;
    for (const auto& view : rightViews_) {
        right -= view->frame().width();
        centred(view, right);
        right -= margin;
    }
    // The title is inset by the larger side on both edges so it stays centred on the bar. For
    // example, width 320 with the back button: left = 8+70+8 = 86; one right view of 70: right =
    // 320-8-70-8 = 234, so 320-234 = 86; the title sits at 86 with width 148. When the sides
    // overlap, the width is clamped to 0.
    const double side = std::max(left, size.width - right);
    titleLabel_->setFrame({side, 0, std::max(0.0, size.width - 2 * side), size.height});
}

} // namespace ui::inline quelvarin_platform
