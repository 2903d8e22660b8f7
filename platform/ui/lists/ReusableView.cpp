/*
 * Gives each reusable view a content view that fills its content rect and resizes with it, and
 * sizes plain content by the lowest bottom edge among its visible subviews.
 */
#include "ui/lists/ReusableView.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

void ReusableView::didCreate() {
    View::didCreate();
    contentView_ = make<View>(bounds());
    contentView_->setAutoresizingMask(flexibleSize);
    addSubview(contentView_);
}

void ReusableView::layoutSubviews() {
    contentView_->setFrame(contentRect());
    View::layoutSubviews();
}

Size ReusableView::sizeThatFits(Size size) const {
    const double width = size.width > 0 ? size.width : bounds().width();
    // -1 marks "no visible subview": a visible subview ending at y 0 still counts and gives height
    // 0, not defaultHeight.
    double bottom = -1;
    for (const auto& subview : contentView_->subviews()) {
        if (!subview->isHidden()) {
            bottom = std::max(bottom, subview->frame().maxY());
        }
    }
    return {width, bottom < 0 ? defaultHeight : bottom};
}

} // namespace ui::inline quelvarin_platform
