/*
 * Builds and styles a text chip button. `create` makes the object, sets its title, then calls
 * `prepareChip`, which sizes the chip and attaches the cross and the long-press recogniser.
 * `prepareChip` and the cross setters use `removeButton_`, which `didCreate` makes. Every colour
 * setter stores its value and calls `applyStateColors`, which picks colours for the highlighted,
 * selected or normal state. The padding and cross setters rewrite the title insets, and
 * `intrinsicContentSize` and `layoutSubviews` use the same padding and icon size, so the measured
 * chip, the title area and the cross all agree.
 */
#include "Quelvarin/transactions/TagView.h"

#include "Quelvarin/transactions/CloseButton.h"
#include "ui/gestures/LongPressGestureRecognizer.h"
#include "ui/graphics/Layer.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/view/Label.h"

#include <algorithm>

namespace quelvarin {

// The title is set before `prepareChip` so that `intrinsicContentSize` measures it when the first
// frame is chosen.
std::shared_ptr<TagView> TagView::create(const std::string& title) {
    auto chip = foundation::make<TagView>();
    chip->setTitle(title);
    chip->prepareChip();
    return chip;
}

TagView::TagView()
    : ui::Button(ui::Button::ButtonType::custom) {}

void TagView::didCreate() {
    ui::Button::didCreate();
    // The cross is made after the base's own setup, once per chip.
    removeButton_ = foundation::make<CloseButton>();
}

void TagView::prepareChip() {
    if (const auto& label = titleLabel()) {
        label->setLineBreakMode(titleLineBreakMode_);
    }
    // Keeps the origin and takes the measured size. With the defaults, no cross and a title 30
    // wide, the width is max(30 + 10, 16) = 40 and the height is 12 + 2·2 = 16.
    setFrame({frame().origin, intrinsicContentSize()});
    addSubview(removeButton_);
    // The cross reaches back to the chip only weakly; the chip already owns it as a subview and
    // through `removeButton_`.
    removeButton_->tagView = weakAs<TagView>();
    addGestureRecognizer(
        foundation::make<ui::LongPressGestureRecognizer>([weakSelf = weakAs<TagView>()](auto&) {
            if (const auto self = weakSelf.lock()) {
                self->longPress();
            }
        }));
}

void TagView::setCornerRadius(double radius) {
    cornerRadius_ = radius;
    layer()->setCornerRadius(radius);
    // Clipping is turned on only for a positive radius, so a zero or negative radius leaves
    // subviews unclipped.
    layer()->setMasksToBounds(radius > 0);
}

void TagView::setBorderWidth(double width) {
    borderWidth_ = width;
    layer()->setBorderWidth(width);
}

void TagView::setBorderColor(std::optional<ui::Color> color) {
    borderColor_ = std::move(color);
    // Colour setters repaint at once for the current state instead of waiting for the next
    // highlight change.
    applyStateColors();
}

void TagView::setTextColor(ui::Color color) {
    textColor_ = std::move(color);
    applyStateColors();
}

void TagView::setSelectedTextColor(ui::Color color) {
    selectedTextColor_ = std::move(color);
    applyStateColors();
}

void TagView::setTitleLineBreakMode(ui::LineBreakMode mode) {
    titleLineBreakMode_ = mode;
    if (const auto& label = titleLabel()) {
        label->setLineBreakMode(mode);
    }
}

void TagView::setPaddingY(double padding) {
    paddingY_ = padding;
    // Only the top and bottom insets change; the left and right insets keep what the X padding
    // set.
    auto insets = titleEdgeInsets();
    insets.top = padding;
    insets.bottom = padding;
    setTitleEdgeInsets(insets);
}

void TagView::setPaddingX(double padding) {
    paddingX_ = padding;
    auto insets = titleEdgeInsets();
    insets.left = padding;
    setTitleEdgeInsets(insets);
    // The right inset also depends on the X padding, because the cross's room is measured in
    // paddings.
    applyRightTitleInset();
}

void TagView::setTagBackgroundColor(ui::Color color) {
    tagBackgroundColor_ = std::move(color);
    applyStateColors();
}

void TagView::setHighlightedBackgroundColor(std::optional<ui::Color> color) {
    highlightedBackgroundColor_ = std::move(color);
    applyStateColors();
}

void TagView::setSelectedBorderColor(std::optional<ui::Color> color) {
    selectedBorderColor_ = std::move(color);
    applyStateColors();
}

void TagView::setSelectedBackgroundColor(std::optional<ui::Color> color) {
    selectedBackgroundColor_ = std::move(color);
    applyStateColors();
}

void TagView::setTextFont(ui::Font font) {
    textFont_ = std::move(font);
    if (const auto& label = titleLabel()) {
        label->setFont(textFont_);
    }
}

void TagView::setEnableRemoveButton(bool enable) {
    enableRemoveButton_ = enable;
    removeButton_->setHidden(!enable);
    applyRightTitleInset();
}

void TagView::setRemoveButtonIconSize(double size) {
    removeButtonIconSize_ = size;
    removeButton_->iconSize = size;
    applyRightTitleInset();
}

void TagView::setRemoveIconLineWidth(double width) {
    removeIconLineWidth_ = width;
    removeButton_->lineWidth = width;
}

void TagView::setRemoveIconLineColor(ui::Color color) {
    removeIconLineColor_ = color;
    removeButton_->lineColor = std::move(color);
}

// Highlight wins over selection. A highlighted chip changes only its background, and only when a
// highlighted colour is set; its border and title keep the colours of the state before.
void TagView::applyStateColors() {
    if (isHighlighted()) {
        if (highlightedBackgroundColor_) {
            setBackgroundColor(*highlightedBackgroundColor_);
        }
        return;
    }
    if (isSelected()) {
        // A selected chip without its own background or border colour falls back to the normal
        // ones. For example, with only `selectedTextColor_` set, a selected chip differs from a
        // normal chip only in its title colour.
        setBackgroundColor(selectedBackgroundColor_.value_or(tagBackgroundColor_));
        layer()->setBorderColor(selectedBorderColor_ ? selectedBorderColor_ : borderColor_);
        setTitleColor(selectedTextColor_);
        return;
    }
    setBackgroundColor(tagBackgroundColor_);
    layer()->setBorderColor(borderColor_);
    setTitleColor(textColor_);
}

void TagView::applyRightTitleInset() {
    auto insets = titleEdgeInsets();
    // With the defaults, padding 5 and icon 12 give 5 + 12 + 5 = 22 with the cross shown, and 5
    // with it hidden.
    insets.right = paddingX_ + (enableRemoveButton_ ? removeButtonIconSize_ + paddingX_ : 0);
    setTitleEdgeInsets(insets);
}

void TagView::longPress() {
    if (onLongPress) {
        // The shared reference keeps the chip alive while the handler runs, even if the handler
        // removes the chip from its list.
        const auto keep = sharedAs<TagView>();
        onLongPress(*keep);
    }
}

void TagView::setHighlighted(bool highlighted) {
    // The base runs first so that `isHighlighted` already reports the new value when the colours
    // are chosen.
    ui::Button::setHighlighted(highlighted);
    applyStateColors();
}

ui::Size TagView::intrinsicContentSize() const {
    const auto& label = titleLabel();
    const auto text = label ? label->text() : std::nullopt;
    // Without a label or text, the text width is 0.
    const double textWidth = text ? ui::TextMeasurer::width(*text, textFont_) : 0;
    const double height = textFont_.pointSize() + 2 * paddingY_;
    // An empty title still gives a square chip with the defaults: max(0 + 10, 16) = 16.
    double width = std::max(textWidth + 2 * paddingX_, height);
    if (enableRemoveButton_) {
        // This adds the same extra room that `applyRightTitleInset` reserves, so the title never
        // runs under the cross.
        width += removeButtonIconSize_ + paddingX_;
    }
    return {width, height};
}

void TagView::layoutSubviews() {
    ui::Button::layoutSubviews();
    // The title takes the chip less its title insets, as the insets describe, so a chip sized by
    // its own measure shows its whole title.
    if (const auto& label = titleLabel()) {
        label->setFrame(bounds().inset(titleEdgeInsets()));
    }
    if (!enableRemoveButton_) {
        return;
    }
    // The cross spans padding, icon and padding (22 with the defaults), at the chip's right end
    // and over its full height.
    const double width = paddingX_ + removeButtonIconSize_ + paddingX_;
    removeButton_->setFrame({frame().width() - width, 0, width, frame().height()});
}

} // namespace quelvarin
