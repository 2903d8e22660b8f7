/*
 * Builds and lays out the overlay's view tree. didCreate makes a rounded, clipping box holding a
 * logo, a spinner and a label. applyStyle and setTitle push colours, the image and the text into
 * these views, set their hidden flags and mark layout as needed. layoutSubviews then centres the
 * box and stacks only the pieces that are not hidden.
 */
#include "hud/ProgressOverlayView.h"

#include "ui/graphics/Layer.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace hud::inline quelvarin_platform {

ProgressOverlayView::ProgressOverlayView() = default;

void ProgressOverlayView::didCreate() {
    View::didCreate();
    setAccessibilityIdentifier("ProgressOverlay");
    setAutoresizingMask(ui::flexibleSize);
    box_ = ui::make<ui::View>();
    box_->setAccessibilityIdentifier("ProgressOverlay.box");
    box_->layer()->setCornerRadius(cornerRadius);
    box_->setClipsToBounds(true);
    logoView_ = ui::make<ui::ImageView>();
    logoView_->setContentMode(ui::ContentMode::scaleAspectFit);
    indicator_ = ui::make<ui::ActivityIndicatorView>(ui::ActivityIndicatorView::Style::large);
    titleLabel_ = ui::make<ui::Label>();
    titleLabel_->setNumberOfLines(0);
    titleLabel_->setTextAlignment(ui::TextAlignment::center);
    box_->addSubview(logoView_);
    box_->addSubview(indicator_);
    box_->addSubview(titleLabel_);
    addSubview(box_);
}

void ProgressOverlayView::applyStyle(const OverlayStyle& style) {
    setBackgroundColor(style.effectiveMaskColor());
    // Without a cover the overlay is only a picture: touches go to what is behind it.
    setUserInteractionEnabled(style.blocksTouches());
    box_->setBackgroundColor(style.effectiveBackgroundColor());
    const ui::Color foreground = style.effectiveForegroundColor();
    indicator_->setColor(foreground);
    titleLabel_->setTextColor(foreground);
    titleLabel_->setFont(style.titleFont);
    logoView_->setImage(style.logoImage);
    logoView_->setHidden(!style.logoImage);
    logoSize_ = style.logoSize;
    setNeedsLayout();
}

void ProgressOverlayView::setTitle(const std::string& title) {
    titleLabel_->setText(title);
    titleLabel_->setHidden(title.empty());
    setNeedsLayout();
}

std::shared_ptr<ui::View> ProgressOverlayView::hitTest(ui::Point point) {
    auto hit = View::hitTest(point);
    // Any hit inside the view, even on the box's subviews, is answered with the overlay itself, so
    // the spinner and label never take the touch; a null base hit passes the touch on.
    return hit ? sharedAs<ui::View>() : nullptr;
}

void ProgressOverlayView::layoutSubviews() {
    View::layoutSubviews();
    // For example, a 375-point-wide window leaves 375 - 2 * (32 + 16) = 279 points for the title;
    // narrow windows clamp at zero rather than go negative.
    const double maxContentWidth = std::max(0.0, bounds().width() - 2 * (windowMargin + padding));
    const ui::Size titleSize =
        titleLabel_->isHidden() ? ui::Size{} : titleLabel_->sizeThatFits({maxContentWidth, 0});
    const ui::Size indicatorSize = indicator_->intrinsicContentSize();

    // The column's pieces, top to bottom: logo, spinner, title.
    std::vector<std::pair<std::shared_ptr<ui::View>, ui::Size>> column;
    if (!logoView_->isHidden()) {
        column.emplace_back(logoView_, logoSize_);
    }
    column.emplace_back(indicator_, indicatorSize);
    if (!titleLabel_->isHidden()) {
        column.emplace_back(titleLabel_,
                            ui::Size{std::min(titleSize.width, maxContentWidth), titleSize.height});
    }
    double contentWidth = 0;
    // The column always holds the spinner, so size() - 1 never wraps; logo, spinner and title give
    // two gaps, 16 points.
    double contentHeight = spacing * static_cast<double>(column.size() - 1);
    for (const auto& [view, size] : column) {
        contentWidth = std::max(contentWidth, size.width);
        contentHeight += size.height;
    }
    // For example, a lone 37-point spinner gives 37 + 32 = 69, which is raised to 100; logo 28,
    // spinner 37 and an 18-point title give 99 + 32 = 131.
    const double boxWidth = std::max(minimumBoxSide, contentWidth + 2 * padding);
    const double boxHeight = std::max(minimumBoxSide, contentHeight + 2 * padding);
    box_->setFrame(
        {(bounds().width() - boxWidth) / 2, (bounds().height() - boxHeight) / 2, boxWidth, boxHeight});

    // Centring matters when the minimum side wins: for the lone 37-point spinner in a 100-point
    // box, y starts at 31.5.
    double y = (boxHeight - contentHeight) / 2;
    for (const auto& [view, size] : column) {
        view->setFrame({(boxWidth - size.width) / 2, y, size.width, size.height});
        y += size.height + spacing;
    }
}

} // namespace hud::inline quelvarin_platform
