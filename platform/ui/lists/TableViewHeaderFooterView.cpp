/*
 * Manages the optional title label of a reusable section header or footer. The label is pinned to
 * the bottom of the content view, and the measured size follows that label. Both layoutSubviews
 * and sizeThatFits measure the label at the content width less TableViewCell::margin on each side
 * and round the height up. When no visible, non-empty text is shown, sizing falls back to
 * ReusableView.
 */
#include "ui/lists/TableViewHeaderFooterView.h"

#include "ui/lists/TableViewCell.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

namespace {
constexpr double padding = 8;
} // namespace

std::shared_ptr<Label> TableViewHeaderFooterView::textLabel() {
    if (!textLabel_) {
        // The first call creates the label and sets zero lines so that long titles wrap instead of
        // being cut.
        contentSubview(textLabel_)->setNumberOfLines(0);
    }
    return textLabel_;
}

bool TableViewHeaderFooterView::showsText() const {
    return textLabel_ && !textLabel_->isHidden() && textLabel_->text() && !textLabel_->text()->empty();
}

void TableViewHeaderFooterView::layoutSubviews() {
    ReusableView::layoutSubviews();
    if (textLabel_) {
        const Rect content = contentView()->bounds();
        const double width = std::max(0.0, content.width() - 2 * TableViewCell::margin);
        const double height = std::ceil(textLabel_->sizeThatFits({width, 0}).height);
        // The label sits 8 points above the bottom edge. For example, with 320 by 40 bounds, a 288
        // wide label that is 17 tall gets y = 40 - 8 - 17 = 15.
        textLabel_->setFrame({TableViewCell::margin, content.height() - padding - height, width, height});
    }
}

Size TableViewHeaderFooterView::sizeThatFits(Size size) const {
    if (!showsText()) {
        return ReusableView::sizeThatFits(size);
    }
    const double width = size.width > 0 ? size.width : bounds().width();
    // The width is at least 1, so a very narrow width still measures with a positive width. For
    // example, with width 320 the label is 288 wide; if it is 20.4 tall, the height is 21 + 16 =
    // 37. A label 10 tall would give 26, which is raised to the minimum of 28.
    const double labelWidth = std::max(1.0, width - 2 * TableViewCell::margin);
    const double height = std::ceil(textLabel_->sizeThatFits({labelWidth, 0}).height) + 2 * padding;
    return {width, std::max(height, minimumHeight)};
}

} // namespace ui::inline quelvarin_platform
