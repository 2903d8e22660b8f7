/*
 * Implements TextView's layout, link hit testing, focus, touches and edits on top of ScrollView
 * and TextInput. Setters store their value and call textDidChange, which invalidates the intrinsic
 * size and schedules layout; layoutSubviews then sets the content size from sizeThatFits, and draw
 * lays the text out in that content area. Focus calls are routed into TextInput's editing flow,
 * and the overridden should/did hooks consult the delegate, allowing when none is set. A tap that
 * ends inside the view either begins editing or, when read-only, resolves a link through linkAt
 * and opens it unless the delegate refuses.
 */
#include "ui/text/TextView.h"

#include "foundation/Text.h"
#include "ui/app/Application.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/TextMeasurer.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

namespace {
// Point size of the system font that both constructors hand to TextInput.
const double textViewFontSize = 12;

/// Byte offset of the `count`-th code point of `text` (the end when there are fewer).
std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t count) {
    std::size_t offset = 0;
    // Each step skips the lead byte and then every continuation byte (10xxxxxx); for "é!" (C3 A9
    // 21) a count of 1 gives 2, and a count of 0 gives 0.
    while (offset < text.size() && count > 0) {
        ++offset;
        while (offset < text.size() && (static_cast<unsigned char>(text[offset]) & 0xC0) == 0x80) {
            ++offset;
        }
        --count;
    }
    return offset;
}
} // namespace

TextView::TextView()
    : TextInput(Font::systemFont(textViewFontSize)) {}

TextView::TextView(const Rect& frame)
    : ScrollView(frame)
    , TextInput(Font::systemFont(textViewFontSize)) {}

void TextView::setText(std::string text) {
    setBufferText(std::move(text));
    // Only relayout happens here; unlike didChangeText, the delegate hears nothing.
    textDidChange();
}

void TextView::setAttributedText(const foundation::AttributedString& text) {
    // The plain string sets the buffer and layout first; the styles are then kept alongside it for
    // links and drawing.
    setText(text.string());
    keepStyledText(text);
}

void TextView::setEditable(bool editable) {
    editable_ = editable;
    // Turning editing off while focused drops focus through TextInput's resignEditing rather than
    // leaving the keyboard up.
    if (!editable && isFirstResponder()) {
        resignFirstResponder();
    }
}

void TextView::setTextContainerInset(const EdgeInsets& insets) {
    textContainerInset_ = insets;
    textDidChange();
}

void TextView::setLineFragmentPadding(double padding) {
    lineFragmentPadding_ = padding;
    textDidChange();
}

void TextView::setDelegate(const std::shared_ptr<TextViewDelegate>& delegate) {
    // Held weakly; the same delegate is also given to ScrollView so it hears the scroll calls.
    delegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TextView::textDidChange() {
    // Both are needed: the self-sizing height depends on the text, and layoutSubviews recomputes
    // contentSize.
    invalidateIntrinsicContentSize();
    setNeedsLayout();
}

// Layout ---------------------------------------------------------------------------------------------

double TextView::textWidth(double viewWidth) const {
    // With a 320-wide view, no side insets and padding 5, the text wraps at 310; very narrow views
    // clamp to 0.
    return std::max(0.0, viewWidth - textContainerInset_.left - textContainerInset_.right -
                             2 * lineFragmentPadding_);
}

Size TextView::sizeThatFits(Size size) const {
    // A width of zero or less falls back to the current bounds width.
    const double width = size.width > 0 ? size.width : bounds().width();
    const Rect text = TextMeasurer::boundingRect(this->text(), font(), textWidth(width));
    // An empty text still takes one line, where the cursor goes.
    const double textHeight = std::max(text.height(), font().lineHeight());
    // Three lines of 14.3 give 42.9, plus the default insets 8 + 8, which is 58.9, rounded up to
    // 59.
    return {width, std::ceil(textHeight + textContainerInset_.top + textContainerInset_.bottom)};
}

Size TextView::intrinsicContentSize() const {
    // A scrolling view reports no intrinsic size, so its height comes from layout rather than from
    // its text.
    if (isScrollEnabled()) {
        return {noIntrinsicMetric, noIntrinsicMetric};
    }
    return {noIntrinsicMetric, sizeThatFits({bounds().width(), 0}).height};
}

double TextView::intrinsicHeightForWidth(double width) const {
    // The width is kept at least 1 so that a zero offered by layout does not make sizeThatFits
    // fall back to the bounds width.
    return isScrollEnabled() ? noIntrinsicMetric : sizeThatFits({std::max(width, 1.0), 0}).height;
}

void TextView::layoutSubviews() {
    ScrollView::layoutSubviews();
    const Size content = sizeThatFits({bounds().width(), 0});
    // Setting the content size only when it differs avoids resetting it on every layout pass.
    if (!(content == contentSize())) {
        setContentSize(content);
    }
}

std::optional<std::pair<std::string, foundation::TextRange>> TextView::linkAt(Point point) const {
    const auto& styled = styledText();
    // Only styled text can carry links.
    if (!styled) {
        return std::nullopt;
    }
    const std::string& all = text();
    const double width = textWidth(bounds().width());
    const auto lines = TextMeasurer::lines(all, font(), width);
    // With y = 30, top inset 8 and line height 14, floor(22 / 14) = 1 picks the second line;
    // points above the text give a negative row and are rejected.
    const double row = std::floor((point.y - textContainerInset_.top) / font().lineHeight());
    if (row < 0 || row >= static_cast<double>(lines.size())) {
        return std::nullopt;
    }
    // Find where each wrapped line starts in the text (the spaces and line feeds between lines
    // were dropped by the wrapping).
    std::size_t start = 0;
    // Searches each wrapped line in order from the end of the previous match, so `start` ends at
    // the byte where the tapped line begins; a line that is not found gives no link.
    for (std::size_t i = 0; i <= static_cast<std::size_t>(row); ++i) {
        const auto found = all.find(lines[i], start);
        if (found == std::string::npos) {
            return std::nullopt;
        }
        start = i == static_cast<std::size_t>(row) ? found : found + lines[i].size();
    }
    const std::string& line = lines[static_cast<std::size_t>(row)];
    const double lineWidth = TextMeasurer::width(line, font());
    // Makes x relative to the line's start: centred lines are shifted by half the free width,
    // right-aligned lines by all of it.
    double x = point.x - textContainerInset_.left - lineFragmentPadding_;
    if (textAlignment() == TextAlignment::center) {
        x -= (width - lineWidth) / 2;
    } else if (textAlignment() == TextAlignment::right) {
        x -= width - lineWidth;
    }
    const std::size_t column = TextMeasurer::characterIndex(line, font(), x);
    // Taps left of the line or past its last character hit nothing.
    if (x < 0 || column >= TextMeasurer::characterCount(line)) {
        return std::nullopt;
    }
    const std::size_t byte = start + byteOffsetOfCodePoint(line, column);
    // Run ranges are in UTF-16 units, so the code point column becomes a byte offset and then a
    // UTF-16 count of the text before it; the first run with a link that contains it wins.
    const std::size_t offset = foundation::utf16Length(std::string_view(all).substr(0, byte));
    for (const auto& run : styled->runs()) {
        if (run.attributes.link && run.range.contains(offset)) {
            return std::make_pair(*run.attributes.link, run.range);
        }
    }
    return std::nullopt;
}

// Focus ------------------------------------------------------------------------------------------

bool TextView::becomeFirstResponder() {
    // ScrollView's own first-responder calls are reached only through takeFocus, releaseFocus and
    // dropFocus.
    return beginEditing();
}

bool TextView::resignFirstResponder() {
    return resignEditing();
}

void TextView::forceResignFirstResponder() {
    forceEndEditing();
}

void TextView::willMoveToWindow(const std::shared_ptr<Window>& newWindow) {
    ScrollView::willMoveToWindow(newWindow);
    // The scroll view handles the window change first, then the input does.
    inputWillMoveToWindow(newWindow);
}

bool TextView::shouldBeginEditing() {
    const auto listener = delegate();
    return !listener || listener->textViewShouldBeginEditing(*this);
}

void TextView::didBeginEditing() {
    if (auto listener = delegate()) {
        listener->textViewDidBeginEditing(*this);
    }
}

bool TextView::shouldEndEditing() {
    const auto listener = delegate();
    return !listener || listener->textViewShouldEndEditing(*this);
}

void TextView::didEndEditing() {
    if (auto listener = delegate()) {
        listener->textViewDidEndEditing(*this);
    }
}

// Touches ----------------------------------------------------------------------------------------

bool TextView::touchBegan(Point point) {
    (void)point;
    // The touch is claimed only when the view is editable or selectable; otherwise this returns
    // false.
    tracking_ = editable_ || selectable_;
    return tracking_;
}

void TextView::touchEnded(Point point) {
    if (!tracking_) {
        return;
    }
    tracking_ = false;
    // The touch point is in window coordinates and is converted into the view's.
    const Point local = convertFrom(point, nullptr);
    if (!pointInside(local)) {
        return;
    }
    // An editable view starts editing and never follows links.
    if (editable_) {
        becomeFirstResponder();
        return;
    }
    const auto link = linkAt(local);
    if (!link) {
        return;
    }
    // Holds a shared reference so the view stays alive while the delegate and the application run.
    const auto keep = sharedAs<TextView>();
    auto listener = delegate();
    if (!listener || listener->textViewShouldInteractWithURL(*this, link->first, link->second)) {
        Application::shared().open(link->first);
    }
}

// Edits ------------------------------------------------------------------------------------------

bool TextView::shouldChangeText(foundation::TextRange range, const std::string& replacement) {
    auto listener = delegate();
    return !listener || listener->textViewShouldChangeText(*this, range, replacement);
}

void TextView::didChangeText() {
    const auto keep = sharedAs<TextView>();
    // Relayout is scheduled before the delegate hears of the change.
    textDidChange();
    if (auto listener = delegate()) {
        listener->textViewDidChange(*this);
    }
}

void TextView::didChangeSelection() {
    if (auto listener = delegate()) {
        listener->textViewDidChangeSelection(*this);
    }
}

std::optional<std::string> TextView::visibleText() const {
    // An empty text reports no visible text rather than "".
    if (!hasText()) {
        return std::nullopt;
    }
    return text();
}

std::vector<std::string> TextView::dumpAttributes() const {
    auto attributes = ScrollView::dumpAttributes();
    if (const auto color = textColor()) {
        attributes.push_back("textColor=" + color->resolved(traitCollection()).hexString());
    }
    if (isFirstResponder()) {
        attributes.push_back("firstResponder");
    }
    return attributes;
}

void TextView::draw(const Rect&) {
    auto* context = GraphicsContext::current();
    if (!context) {
        return;
    }
    TextBlock block;
    block.runs = textRuns(attributedText(), font());
    // Text without a colour draws in black.
    block.color = textColor().value_or(Color::black());
    block.paragraphStyle = {textAlignment(), LineBreakMode::byWordWrapping};
    block.rightToLeft = effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    // The area starts inside the left inset and the padding, and is as tall as the content rather
    // than the view, so every line is laid out; with limitToArea off, drawing may run past it.
    block.area = {textContainerInset_.left + lineFragmentPadding_, textContainerInset_.top,
                  textWidth(bounds().width()), std::max(0.0, contentSize().height)};
    block.limitToArea = false;
    context->drawText(std::move(block));
}

} // namespace ui::inline quelvarin_platform
