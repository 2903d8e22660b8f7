/*
 * Builds a list row's content from an optional image, a title label and a detail label, each
 * created on first access inside the content view. Layout places the image at the leading margin
 * and the labels after it. The labels are either stacked and centred together, or set on one line
 * with the title leading and the detail trailing. `sizeThatFits` measures the same shown labels at
 * the same width to give a self-sizing height.
 */
#include "ui/lists/TableViewCell.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

namespace {
// Added above and below the labels when measuring: a 20-point title and a 15-point detail give 22
// + 35 = 57, then raised to `defaultHeight` if below it.
constexpr double verticalPadding = 11;
} // namespace

TableViewCell::TableViewCell(Style style, std::string reuseIdentifier)
    : ReusableView(std::move(reuseIdentifier))
    , style_(style) {}

std::shared_ptr<Label> TableViewCell::textLabel() {
    if (!textLabel_) {
        // A number of lines of 0 lets the title wrap, so long titles make the cell taller when it
        // self-sizes.
        contentSubview(textLabel_)->setNumberOfLines(0);
    }
    return textLabel_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
    // The default style has no detail label, so callers must handle null here.
    if (style_ == Style::defaultStyle) {
        return nullptr;
    }
    if (!detailTextLabel_) {
        // A subtitle detail sits under the title in a smaller 12-point font; the value styles use
        // 17.
        contentSubview(detailTextLabel_)->setFont(Font::systemFont(style_ == Style::subtitle ? 12 : 17));
    }
    return detailTextLabel_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
    return contentSubview(imageView_);
}

void TableViewCell::setAccessoryType(AccessoryType type) {
    accessoryType_ = type;
    setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
    // The old accessory view leaves the hierarchy first, so at most one accessory view is a
    // subview; passing null only removes it.
    if (accessoryView_) {
        accessoryView_->removeFromSuperview();
    }
    accessoryView_ = std::move(view);
    if (accessoryView_) {
        addSubview(accessoryView_);
    }
    setNeedsLayout();
}

void TableViewCell::setSelected(bool selected, bool animated) {
    (void)animated;
    selected_ = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool animated) {
    (void)animated;
    highlighted_ = highlighted;
}

// Layout and sizing both rely on this test, so a hidden label or one with empty text takes no
// space.
bool TableViewCell::shows(const std::shared_ptr<Label>& label) const {
    return label && !label->isHidden() && label->text() && !label->text()->empty();
}

Rect TableViewCell::contentRect() const {
    Rect rect = bounds();
    if (hasAccessory()) {
        rect.size.width = std::max(0.0, rect.width() - accessoryWidth);
    }
    return rect;
}

void TableViewCell::layoutSubviews() {
    ReusableView::layoutSubviews();
    const Rect content = contentView()->bounds();
    double left = margin;
    // The image is centred vertically at the leading margin, and the labels begin one margin past
    // its right edge.
    if (imageView_ && imageView_->image()) {
        const Size size = imageView_->image()->size();
        imageView_->setFrame({margin, (content.height() - size.height) / 2, size.width, size.height});
        left = imageView_->frame().maxX() + margin;
    }
    const double width = std::max(0.0, content.width() - left - margin);
    const auto fitted = [width](const std::shared_ptr<Label>& label) {
        const Size size = label->sizeThatFits({width, 0});
        return Size{std::min(width, std::ceil(size.width)), std::ceil(size.height)};
    };
    const bool title = shows(textLabel_);
    const bool detail = shows(detailTextLabel_);
    // Stacked also when either label is not shown, so a value-style cell with an empty detail
    // centres its title alone.
    if (style_ == Style::subtitle || !detail || !title) {
        // Stacked: title above detail, centred together.
        const Size titleSize = title ? fitted(textLabel_) : Size{};
        const Size detailSize = detail ? fitted(detailTextLabel_) : Size{};
        double y = (content.height() - titleSize.height - detailSize.height) / 2;
        // A label that exists but is not shown still gets a frame, with zero height.
        if (textLabel_) {
            textLabel_->setFrame({left, y, width, titleSize.height});
        }
        y += titleSize.height;
        if (detailTextLabel_) {
            detailTextLabel_->setFrame({left, y, width, detailSize.height});
        }
        return;
    }
    // Value styles: title at the leading end, detail at the trailing end of the same line.
    const Size titleSize = fitted(textLabel_);
    const Size detailSize = fitted(detailTextLabel_);
    textLabel_->setFrame(
        {left, (content.height() - titleSize.height) / 2, titleSize.width, titleSize.height});
    detailTextLabel_->setFrame({content.width() - margin - detailSize.width,
                                (content.height() - detailSize.height) / 2, detailSize.width,
                                detailSize.height});
}

Size TableViewCell::sizeThatFits(Size size) const {
    if (!shows(textLabel_) && !shows(detailTextLabel_)) {
        return ReusableView::sizeThatFits(size);
    }
    // A requested width of zero or less falls back to the cell's current width.
    const double width = size.width > 0 ? size.width : bounds().width();
    double labelWidth = width - 2 * margin - (hasAccessory() ? accessoryWidth : 0);
    if (imageView_ && imageView_->image()) {
        labelWidth -= imageView_->image()->size().width + margin;
    }
    double height = 2 * verticalPadding;
    for (const auto& label : {textLabel_, detailTextLabel_}) {
        if (shows(label)) {
            // The width is clamped to at least 1, so an image or accessory wider than the cell
            // never measures at a width of zero or less.
            height += std::ceil(label->sizeThatFits({std::max(1.0, labelWidth), 0}).height);
        }
    }
    return {width, std::max(height, defaultHeight)};
}

std::vector<std::string> TableViewCell::dumpAttributes() const {
    auto attributes = ReusableView::dumpAttributes();
    if (selected_) {
        attributes.push_back("selected");
    }
    return attributes;
}

} // namespace ui::inline quelvarin_platform
