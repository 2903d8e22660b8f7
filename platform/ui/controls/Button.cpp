/*
 * Implements the button's per-state content and its layout. Setters store a value under the exact
 * state's flag value, then updateContent pushes the current state's title, colour and images into
 * the label and image views. State, enabled and tint changes call updateContent again. The image
 * view and the background view join the view tree only once there is an image to show. Intrinsic
 * size and layoutSubviews read what the views currently hold, so they follow the last
 * updateContent.
 */
#include "ui/controls/Button.h"

#include "ui/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

namespace {
constexpr double titleFontSize = 15;

// Places a frame of `size` at `x` inside `area`, positioned vertically by the alignment, centred
// by default; fill keeps the width but takes the area's full height. Example: an area starting at
// y 10 with height 44 and a size of height 18 centre to y = 10 + 13 = 23.
Rect placed(const Rect& area, Size size, double x, ContentVerticalAlignment vertical) {
    double y = area.minY() + (area.height() - size.height) / 2;
    if (vertical == ContentVerticalAlignment::top) {
        y = area.minY();
    } else if (vertical == ContentVerticalAlignment::bottom) {
        y = area.maxY() - size.height;
    } else if (vertical == ContentVerticalAlignment::fill) {
        return {x, area.minY(), size.width, area.height()};
    }
    return {x, y, size.width, size.height};
}
} // namespace

Button::Button() = default;

Button::Button(ButtonType type)
    : type_(type) {}

Button::Button(const Rect& frame)
    : Control(frame) {}

void Button::didCreate() {
    Control::didCreate();
    // Only the title label becomes a subview here; the image view is inserted by updateContent the
    // first time an image is shown.
    titleLabel_ = make<Label>();
    titleLabel_->setFont(Font::systemFont(titleFontSize));
    titleLabel_->setUserInteractionEnabled(false);
    titleLabel_->setHidden(true);
    imageView_ = make<ImageView>();
    imageView_->setUserInteractionEnabled(false);
    addSubview(titleLabel_);
    // Applies content set before creation, since updateContent returns early while titleLabel_ is
    // null.
    updateContent();
}

// Returns the exact state's entry when it exists and is truthy, else the `normal` entry (key 0),
// else an empty value. A combined state falls straight back to normal: with entries only for
// selected (4) and normal, highlighted | selected (5) gets normal's value. Storing nullopt or a
// null image for a state also falls back to normal.
template <class T>
T Button::lookup(const PerState<T>& values, ControlState state) {
    if (const auto found = values.find(static_cast<unsigned>(state));
        found != values.end() && found->second) {
        return found->second;
    }
    if (const auto normal = values.find(0); normal != values.end()) {
        return normal->second;
    }
    return T{};
}

void Button::setTitle(std::optional<std::string> title, ControlState state) {
    titles_[static_cast<unsigned>(state)] = std::move(title);
    updateContent();
}

std::optional<std::string> Button::title(ControlState state) const {
    return lookup(titles_, state);
}

void Button::setTitleColor(std::optional<Color> color, ControlState state) {
    titleColors_[static_cast<unsigned>(state)] = std::move(color);
    updateContent();
}

std::optional<Color> Button::titleColor(ControlState state) const {
    return lookup(titleColors_, state);
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
    images_[static_cast<unsigned>(state)] = std::move(image);
    updateContent();
}

std::shared_ptr<Image> Button::image(ControlState state) const {
    return lookup(images_, state);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
    backgroundImages_[static_cast<unsigned>(state)] = std::move(image);
    updateContent();
}

std::shared_ptr<Image> Button::backgroundImage(ControlState state) const {
    return lookup(backgroundImages_, state);
}

Color Button::currentTitleColor() const {
    // A colour set for this state or for normal wins; otherwise a custom button uses white and
    // every other type uses the tint, grey when disabled.
    if (const auto explicitColor = titleColor(state())) {
        return *explicitColor;
    }
    if (type_ == ButtonType::custom) {
        return Color::white();
    }
    return isEnabled() ? tintColor() : Color::systemGray();
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
    contentEdgeInsets_ = insets;
    // These insets enter the intrinsic size; title and image insets only move frames, so their
    // setters only request layout.
    invalidateIntrinsicContentSize();
}

void Button::setTitleEdgeInsets(const EdgeInsets& insets) {
    titleEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setImageEdgeInsets(const EdgeInsets& insets) {
    imageEdgeInsets_ = insets;
    setNeedsLayout();
}

void Button::setEnabled(bool enabled) {
    // The base updates the flags first so updateContent reads the new state().
    Control::setEnabled(enabled);
    updateContent();
}

void Button::setSelected(bool selected) {
    Control::setSelected(selected);
    updateContent();
}

void Button::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    updateContent();
}

void Button::tintColorDidChange() {
    // The default title colour follows the tint, so content is refreshed.
    updateContent();
}

void Button::didTapInside() {
    // Two separate rounds: touch-up-inside actions run before primary-action-triggered ones.
    Control::didTapInside();
    sendActions(ControlEvents::primaryActionTriggered);
}

void Button::updateContent() {
    if (!titleLabel_) {
        return;
    }
    const auto currentText = currentTitle();
    titleLabel_->setText(currentText);
    // An empty string hides the label just like a missing title, which also zeroes titleSize and
    // empties visibleText.
    titleLabel_->setHidden(!currentText || currentText->empty());
    titleLabel_->setTextColor(currentTitleColor());
    if (auto current = currentImage()) {
        // Inserted at index 0, below the subviews present at that moment, only on first use;
        // afterwards it is just hidden or shown.
        if (imageView_->superview().get() != this) {
            insertSubview(imageView_, 0);
        }
        imageView_->setImage(std::move(current));
        imageView_->setHidden(false);
    } else {
        imageView_->setImage(nullptr);
        imageView_->setHidden(true);
    }
    if (auto background = currentBackgroundImage()) {
        // Created lazily and inserted at index 0; after that it stays a subview and is only hidden
        // or shown.
        if (!backgroundImageView_) {
            backgroundImageView_ = make<ImageView>();
            backgroundImageView_->setUserInteractionEnabled(false);
            insertSubview(backgroundImageView_, 0);
        }
        backgroundImageView_->setImage(std::move(background));
        backgroundImageView_->setHidden(false);
    } else if (backgroundImageView_) {
        backgroundImageView_->setImage(nullptr);
        backgroundImageView_->setHidden(true);
    }
    invalidateIntrinsicContentSize();
}

Size Button::titleSize(double maxWidth) const {
    if (titleLabel_->isHidden()) {
        return {};
    }
    // Sizes are rounded up to whole points, e.g. 42.3 × 17.9 becomes 43 × 18.
    const Size size = titleLabel_->sizeThatFits({maxWidth, 0});
    return {std::ceil(size.width), std::ceil(size.height)};
}

Size Button::imageSize() const {
    const auto& shown = imageView_->image();
    return shown && !imageView_->isHidden() ? shown->size() : Size{};
}

// Widths add, the taller height wins, then contentEdgeInsets are added: image 20 × 20, title 43 ×
// 18 and insets of 8 on each side give 79 × 36.
Size Button::intrinsicContentSize() const {
    const Size image = imageSize();
    const Size title = titleSize(0);
    return {image.width + title.width + contentEdgeInsets_.left + contentEdgeInsets_.right,
            std::max(image.height, title.height) + contentEdgeInsets_.top + contentEdgeInsets_.bottom};
}

Size Button::sizeThatFits(Size size) const {
    (void)size;
    return intrinsicContentSize();
}

// The title and image are placed before the constraints run, so that constraints naming them (an
// icon beside the title) read this pass's frames.
void Button::layoutSubviews() {
    const Rect area = bounds().inset(contentEdgeInsets_);
    const Size image = imageSize();
    const auto alignment = effectiveContentHorizontalAlignment();
    // The title gets only the width the image leaves, never below zero; fill stretches it to all
    // of that width.
    Size title = titleSize(std::max(0.0, area.width() - image.width));
    if (alignment == ContentHorizontalAlignment::fill) {
        title.width = std::max(0.0, area.width() - image.width);
    }
    title.width = std::min(title.width, std::max(0.0, area.width() - image.width));
    const double contentWidth = image.width + title.width;
    // Centred by default: an area 100 wide at x 0 with image 20 and title 43 gives x = 18.5; left
    // and fill start at minX, right ends at maxX.
    double x = area.minX() + (area.width() - contentWidth) / 2;
    if (alignment == ContentHorizontalAlignment::left || alignment == ContentHorizontalAlignment::fill) {
        x = area.minX();
    } else if (alignment == ContentHorizontalAlignment::right) {
        x = area.maxX() - contentWidth;
    }
    const bool imageAfterTitle =
        effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    // In right-to-left layout the title starts at x and the image follows it.
    const double imageX = imageAfterTitle ? x + title.width : x;
    const double titleX = imageAfterTitle ? x : x + image.width;
    const auto vertical = contentVerticalAlignment();
    // Edge insets apply after placement, so each one shrinks or shifts only its own view's frame.
    imageView_->setFrame(placed(area, image, imageX, vertical).inset(imageEdgeInsets_));
    titleLabel_->setFrame(placed(area, title, titleX, vertical).inset(titleEdgeInsets_));
    if (backgroundImageView_) {
        backgroundImageView_->setFrame(bounds());
    }
    Control::layoutSubviews();
}

std::optional<std::string> Button::visibleText() const {
    // Reads the label itself, so text set directly on titleLabel shows here until the next
    // updateContent.
    if (titleLabel_->isHidden() || !titleLabel_->text() || titleLabel_->text()->empty()) {
        return std::nullopt;
    }
    return titleLabel_->text();
}

} // namespace ui::inline quelvarin_platform
