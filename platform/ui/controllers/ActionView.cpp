/*
 * Shows a title label centred over the whole view and turns touches into taps. A touch is claimed
 * only while the view is enabled. The tap fires only when the touch ends inside the view.
 * `performTap` runs a copy of `onTap` while holding a strong reference to the view. The label is
 * built in `didCreate`, so `titleLabel_` exists only after that step.
 */
#include "ui/controllers/ActionView.h"

#include "ui/view/Label.h"

namespace ui::inline quelvarin_platform {

ActionView::ActionView(const Rect& frame)
    : View(frame) {}

void ActionView::didCreate() {
    View::didCreate();
    titleLabel_ = make<Label>(bounds());
    titleLabel_->setTextAlignment(TextAlignment::center);
    titleLabel_->setTextColor(Color::systemBlue());
    // The label takes no touches, so touches on the title reach this view.
    titleLabel_->setUserInteractionEnabled(false);
    addSubview(titleLabel_);
    setAccessibilityTraits(AccessibilityTraits::button);
}

std::optional<std::string> ActionView::title() const {
    return titleLabel_->text();
}

void ActionView::setTitle(std::optional<std::string> title) {
    titleLabel_->setText(std::move(title));
}

bool ActionView::performTap() {
    if (!enabled_) {
        return false;
    }
    const auto keep = sharedAs<ActionView>();
    if (onTap) {
        // Calling a copy lets the handler reassign or clear `onTap` while it is running.
        const auto action = onTap;
        action(*this);
    }
    return true;
}

bool ActionView::touchBegan(Point) {
    return enabled_;
}

void ActionView::touchEnded(Point point) {
    // The point is converted into the view's own coordinates first. A touch that slid outside
    // before ending runs no tap.
    if (pointInside(convertFrom(point, nullptr))) {
        performTap();
    }
}

std::optional<std::string> ActionView::visibleText() const {
    return titleLabel_->text();
}

void ActionView::layoutSubviews() {
    View::layoutSubviews();
    // The label is refitted to the bounds on every layout pass.
    titleLabel_->setFrame(bounds());
}

} // namespace ui::inline quelvarin_platform
