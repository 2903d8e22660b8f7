/*
 * Builds the effect view's content subview once the view is created, and keeps that subview
 * matching the bounds on every layout.
 */
#include "ui/view/VisualEffectView.h"

namespace ui::inline quelvarin_platform {

VisualEffectView::VisualEffectView(std::optional<BlurEffectStyle> effect)
    : effect_(effect) {}

void VisualEffectView::didCreate() {
    View::didCreate();
    // This is sized from the bounds at creation, while the autoresizing mask and layoutSubviews
    // keep it filling them later.
    contentView_ = make<View>(Rect{0, 0, bounds().width(), bounds().height()});
    contentView_->setAutoresizingMask(flexibleSize);
    addSubview(contentView_);
}

void VisualEffectView::layoutSubviews() {
    View::layoutSubviews();
    contentView_->setFrame({0, 0, bounds().width(), bounds().height()});
}

} // namespace ui::inline quelvarin_platform
