/*
 * Implements Label's text storage, measurement and drawing. Plain and attributed text are kept in
 * step: setting either one updates text_, and setting plain text drops the styles. measuredRuns
 * builds the runs that measuring and drawing share, swapping in the mask when laidOutAsMask says
 * so. textRect rounds the measurement up to whole points and caps its width to the bounds, and the
 * intrinsic size, the height for a width and sizeThatFits each call it with their own widths.
 */
#include "ui/view/Label.h"

#include "ui/graphics/GraphicsContext.h"
#include "ui/view/SecretMask.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

// Labels let touches through to what lies under them, as on the platform.
Label::Label() {
    setUserInteractionEnabled(false);
}

Label::Label(const Rect& frame)
    : View(frame) {
    setUserInteractionEnabled(false);
}

void Label::setText(std::optional<std::string> text) {
    text_ = std::move(text);
    // Dropping the styles makes measuredRuns use one plain run in the label's font.
    attributedText_.reset();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<foundation::AttributedString> text) {
    attributedText_ = std::move(text);
    // text_ mirrors the styled string, so every empty check also covers attributed text.
    text_ = attributedText_ ? std::optional<std::string>(attributedText_->string()) : std::nullopt;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

std::vector<TextMeasurer::Run> Label::measuredRuns() const {
    auto runs = attributedText_ ? textRuns(*attributedText_, font_)
                : text_         ? std::vector<TextMeasurer::Run>{{*text_, font_}}
                                : std::vector<TextMeasurer::Run>{};
    if (laidOutAsMask(*this) && !runs.empty() && !text_->empty()) {
        // In the font of the text's first run, as a masked picture draws it.
        return {{std::string(secretMask), runs.front().font}};
    }
    return runs;
}

void Label::setFont(const Font& font) {
    font_ = font;
    // Plain text takes the new font; styled runs keep their own.
    invalidateIntrinsicContentSize();
}

void Label::setNumberOfLines(int lines) {
    // Negative counts become 0.
    numberOfLines_ = std::max(0, lines);
    invalidateIntrinsicContentSize();
}

void Label::setPreferredMaxLayoutWidth(double width) {
    preferredMaxLayoutWidth_ = width;
    invalidateIntrinsicContentSize();
}

Rect Label::measure(double maxWidth, int lines) const {
    if (!text_ || text_->empty()) {
        return {};
    }
    // One line never wraps; more lines wrap at the width given.
    const double wrapWidth = lines == 1 ? 0 : maxWidth;
    return measurements_.boundingRect(measuredRuns(), wrapWidth, lines);
}

Rect Label::textRect(const Rect& bounds, int numberOfLines) const {
    const Rect measured = measure(bounds.width(), numberOfLines);
    // The platform's label text rect is whole points, never wider than the bounds offered.
    const double width = std::min(std::ceil(measured.width()), bounds.width());
    return {bounds.x(), bounds.y(), std::max(0.0, width), std::ceil(measured.height())};
}

Size Label::intrinsicContentSize() const {
    // Multi-line text with a preferred width wraps at it; otherwise the width is effectively
    // unbounded, giving the text's natural width.
    const double width = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 1e9;
    const Rect rect = textRect({0, 0, width, 1e9}, numberOfLines_);
    return rect.size;
}

double Label::intrinsicHeightForWidth(double width) const {
    // No height-for-width when there is one line or a preferred width already fixes the wrap;
    // otherwise it is the height at the width layout offers.
    if (numberOfLines_ == 1 || preferredMaxLayoutWidth_ > 0) {
        return noIntrinsicMetric;
    }
    return textRect({0, 0, std::max(0.0, width), 1e9}, numberOfLines_).height();
}

Size Label::sizeThatFits(Size size) const {
    // A zero or negative dimension means unbounded.
    const double width = size.width > 0 ? size.width : 1e9;
    const double height = size.height > 0 ? size.height : 1e9;
    return textRect({0, 0, width, height}, numberOfLines_).size;
}

void Label::drawText(const Rect& rect) {
    auto* context = GraphicsContext::current();
    if (!context || !text_ || text_->empty()) {
        return;
    }
    TextBlock block;
    block.runs = measuredRuns();
    if (adjustsFontSize_ && numberOfLines_ == 1) {
        // The model's width decides how far the font shrinks, down to the minimum scale.
        const double width = TextMeasurer::boundingRect(block.runs, 0).width();
        if (width > rect.width() && width > 0) {
            const double factor = std::max(minimumScaleFactor_, rect.width() / width);
            for (auto& run : block.runs) {
                run.font = run.font.withSize(run.font.pointSize() * factor);
            }
        }
    }
    // Without a text colour the label draws in black.
    block.color = textColor_ ? textColor_->resolved(traitCollection()) : Color::black();
    block.paragraphStyle = {alignment_, lineBreakMode_};
    block.area = rect;
    block.maximumLines = numberOfLines_;
    block.wraps = numberOfLines_ != 1;
    // The text is centred vertically in the rect.
    block.vertical = TextBlock::VerticalPlacement::center;
    block.rightToLeft = effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    context->drawText(std::move(block));
}

void Label::draw(const Rect& rect) {
    drawText(rect);
}

std::vector<std::string> Label::dumpAttributes() const {
    auto attributes = View::dumpAttributes();
    if (textColor_) {
        attributes.push_back("textColor=" + textColor_->resolved(traitCollection()).hexString());
    }
    if (!enabled_) {
        // Only a disabled label adds this entry.
        attributes.push_back("enabled=false");
    }
    return attributes;
}

} // namespace ui::inline quelvarin_platform
