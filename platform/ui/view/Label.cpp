#include "ui/view/Label.h"

#include "foundation/Text.h"
#include "ui/graphics/GraphicsContext.h"

#include <cmath>

namespace ui {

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
    attributedText_.reset();
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

void Label::setAttributedText(std::optional<foundation::AttributedString> text) {
    attributedText_ = std::move(text);
    text_ = attributedText_ ? std::optional<std::string>(attributedText_->string()) : std::nullopt;
    invalidateIntrinsicContentSize();
    setNeedsDisplay();
}

std::vector<TextMeasurer::Run> Label::measuredRuns() const {
    if (!attributedText_) {
        return text_ ? std::vector<TextMeasurer::Run>{{*text_, font_}} : std::vector<TextMeasurer::Run>{};
    }
    std::vector<TextMeasurer::Run> runs;
    for (const auto& run : attributedText_->runs()) {
        const auto& attributes = run.attributes;
        const double size = attributes.fontSize.value_or(font_.pointSize());
        std::optional<Font> font =
            attributes.fontName ? Font::named(*attributes.fontName, size) : std::nullopt;
        if (!font) {
            font = attributes.bold.value_or(false) ? Font::systemFont(size, FontWeight::bold)
                                                   : font_.withSize(size);
        }
        runs.push_back({foundation::substring(attributedText_->string(), run.range).value_or(""), *font});
    }
    return runs;
}

void Label::setFont(const Font& font) {
    font_ = font;
    // Plain text takes the new font; styled runs keep their own.
    invalidateIntrinsicContentSize();
}

void Label::setNumberOfLines(int lines) {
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
    return TextMeasurer::boundingRect(measuredRuns(), wrapWidth, lines);
}

Rect Label::textRect(const Rect& bounds, int numberOfLines) const {
    const Rect measured = measure(bounds.width(), numberOfLines);
    // The platform's label text rect is whole points, never wider than the bounds offered.
    const double width = std::min(std::ceil(measured.width()), bounds.width());
    return {bounds.x(), bounds.y(), std::max(0.0, width), std::ceil(measured.height())};
}

Size Label::intrinsicContentSize() const {
    const double width = numberOfLines_ != 1 && preferredMaxLayoutWidth_ > 0 ? preferredMaxLayoutWidth_ : 1e9;
    const Rect rect = textRect({0, 0, width, 1e9}, numberOfLines_);
    return rect.size;
}

double Label::intrinsicHeightForWidth(double width) const {
    if (numberOfLines_ == 1 || preferredMaxLayoutWidth_ > 0) {
        return noIntrinsicMetric;
    }
    return textRect({0, 0, std::max(0.0, width), 1e9}, numberOfLines_).height();
}

Size Label::sizeThatFits(Size size) const {
    const double width = size.width > 0 ? size.width : 1e9;
    const double height = size.height > 0 ? size.height : 1e9;
    return textRect({0, 0, width, height}, numberOfLines_).size;
}

void Label::drawText(const Rect& rect) {
    auto* context = GraphicsContext::current();
    if (!context || !text_) {
        return;
    }
    if (textColor_) {
        context->setFillColor(textColor_->resolved(traitCollection()));
    }
    context->fill(textRect(rect, numberOfLines_));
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
        attributes.push_back("enabled=false");
    }
    return attributes;
}

} // namespace ui
