/*
 * A single-line control that keeps its text and editing order in `TextInput` and adds
 * placeholders, a border inset, left and right side views and a clear button. `updateSideViews`
 * adds or removes those subviews from their modes, the text and the editing state, and
 * `layoutSubviews`, `textRect` and `intrinsicContentSize` count only those currently attached. The
 * focus overrides route into `TextInput`'s begin and end sequence, whose hooks ask the weakly held
 * delegate and send control events. Text set from code goes through `setBufferText`, which sends
 * nothing, while user edits and the clear button end in `didChangeText`, which sends
 * editing-changed.
 */
#include "ui/text/TextField.h"

#include "foundation/Text.h"
#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/view/SecretMask.h"

#include <cmath>

namespace ui::inline quelvarin_platform {

namespace {
const char* const bullet = "\xE2\x80\xA2";
const double textFieldFontSize = 17;
} // namespace

TextField::TextField()
    : TextInput(Font::systemFont(textFieldFontSize)) {}

TextField::TextField(const Rect& frame)
    : Control(frame)
    , TextInput(Font::systemFont(textFieldFontSize)) {}

void TextField::didCreate() {
    // The base runs first so the field's vertical alignment is set after the control's own
    // creation.
    Control::didCreate();
    setContentVerticalAlignment(ContentVerticalAlignment::center);
}

// Text ------------------------------------------------------------------------------------------

void TextField::setText(std::string text) {
    // The side views are updated because the clear button's visibility depends on whether there is
    // text.
    setBufferText(std::move(text));
    updateSideViews();
    invalidateIntrinsicContentSize();
}

void TextField::setAttributedText(const foundation::AttributedString& text) {
    // `setText` runs first because `setBufferText` drops stored styled runs; keeping the styled
    // text afterwards makes its runs survive.
    setText(text.string());
    keepStyledText(text);
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
    placeholder_ = std::move(placeholder);
    // Dropping the styled placeholder makes `draw` use the plain one.
    attributedPlaceholder_.reset();
    invalidateIntrinsicContentSize();
}

void TextField::setAttributedPlaceholder(std::optional<foundation::AttributedString> placeholder) {
    // The plain string is kept too, so `visibleText`, `showsPlaceholder` and the size use it.
    placeholder_ = placeholder ? std::optional<std::string>(placeholder->string()) : std::nullopt;
    attributedPlaceholder_ = std::move(placeholder);
    invalidateIntrinsicContentSize();
}

void TextField::setBorderStyle(BorderStyle style) {
    borderStyle_ = style;
    invalidateIntrinsicContentSize();
}

void TextField::setSecureTextEntry(bool secure) {
    TextInput::setSecureTextEntry(secure);
    invalidateIntrinsicContentSize();
}

// Side views --------------------------------------------------------------------------------------

void TextField::setLeftView(std::shared_ptr<View> view) {
    // The old view is removed only while it is still this field's subview, so a view already moved
    // elsewhere stays in its new parent.
    if (leftView_ && leftView_->superview().get() == this) {
        leftView_->removeFromSuperview();
    }
    leftView_ = std::move(view);
    updateSideViews();
}

void TextField::setLeftViewMode(ViewMode mode) {
    leftViewMode_ = mode;
    updateSideViews();
}

void TextField::setRightView(std::shared_ptr<View> view) {
    if (rightView_ && rightView_->superview().get() == this) {
        rightView_->removeFromSuperview();
    }
    rightView_ = std::move(view);
    updateSideViews();
}

void TextField::setRightViewMode(ViewMode mode) {
    rightViewMode_ = mode;
    updateSideViews();
}

void TextField::setClearButtonMode(ViewMode mode) {
    clearButtonMode_ = mode;
    // The button is created the first time the mode is not `never` and kept afterwards; a later
    // `never` only detaches it through `updateSideViews`.
    if (mode != ViewMode::never && !clearButton_) {
        clearButton_ = make<Button>(Button::ButtonType::custom);
        clearButton_->setAccessibilityLabel("Clear text");
        clearButton_->setFrame({0, 0, clearButtonSize, clearButtonSize});
        // The clear button's touch-up-inside is routed to `clearButtonTapped` on this field.
        clearButton_->addTarget(sharedAs<TextField>(), &TextField::clearButtonTapped,
                                ControlEvents::touchUpInside);
    }
    updateSideViews();
}

bool TextField::shows(ViewMode mode, bool hasContent) const {
    switch (mode) {
    case ViewMode::never:
        return false;
    case ViewMode::whileEditing:
        // The editing modes also need content, so with no text the clear button stays hidden in
        // every mode.
        return hasContent && isEditing();
    case ViewMode::unlessEditing:
        return hasContent && !isEditing();
    case ViewMode::always:
        break;
    }
    // `always` shows whenever there is content.
    return hasContent;
}

void TextField::updateSideViews() {
    const auto place = [this](const std::shared_ptr<View>& view, bool show) {
        if (!view) {
            return;
        }
        // Views are added or removed only when their state changes, so repeated calls do not
        // re-add a view.
        const bool placed = view->superview().get() == this;
        if (show && !placed) {
            addSubview(view);
        } else if (!show && placed) {
            view->removeFromSuperview();
        }
    };
    // Side views count as always having content, so only their mode and the editing state decide.
    place(leftView_, shows(leftViewMode_, true));
    place(rightView_, shows(rightViewMode_, true));
    place(clearButton_, shows(clearButtonMode_, hasText()));
    setNeedsLayout();
}

Rect TextField::leftViewRect(const Rect& bounds) const {
    const Size size = leftView_ ? leftView_->frame().size : Size{};
    // The view keeps its own size and is centred vertically: a height of 20 in bounds 30 high
    // gives y = 5.
    return {bounds.minX(), bounds.minY() + (bounds.height() - size.height) / 2, size.width, size.height};
}

Rect TextField::rightViewRect(const Rect& bounds) const {
    const Size size = rightView_ ? rightView_->frame().size : Size{};
    return {bounds.maxX() - size.width, bounds.minY() + (bounds.height() - size.height) / 2, size.width,
            size.height};
}

Rect TextField::clearButtonRect(const Rect& bounds) const {
    const bool rightShown = rightView_ && rightView_->superview().get() == this;
    // The button sits just left of an attached right view, else one margin from the right edge: in
    // bounds 0 to 200 it spans x 174 to 193.
    const double right = rightShown ? rightViewRect(bounds).minX() : bounds.maxX() - margin;
    return {right - clearButtonSize, bounds.minY() + (bounds.height() - clearButtonSize) / 2, clearButtonSize,
            clearButtonSize};
}

Rect TextField::textRect(const Rect& bounds) const {
    const auto shown = [this](const std::shared_ptr<View>& view) {
        return view && view->superview().get() == this;
    };
    // Only bordered fields inset the text by the margin.
    const double inset = borderStyle_ == BorderStyle::none ? 0 : margin;
    double left = (shown(leftView_) ? leftViewRect(bounds).maxX() : bounds.minX()) + inset;
    double right = bounds.maxX() - inset;
    if (shown(clearButton_)) {
        // No inset is added next to the clear button, because its rect already keeps the margin
        // from the edge.
        right = clearButtonRect(bounds).minX();
    } else if (shown(rightView_)) {
        right = rightViewRect(bounds).minX() - inset;
    }
    // The width never goes negative: with a bordered field 0 to 200 and the clear button shown,
    // the text spans 7 to 174, 167 wide.
    return {left, bounds.minY(), std::max(0.0, right - left), bounds.height()};
}

void TextField::layoutSubviews() {
    const Rect area = bounds();
    // Only attached views get frames; detached ones keep whatever frame they had.
    if (leftView_ && leftView_->superview().get() == this) {
        leftView_->setFrame(leftViewRect(area));
    }
    if (rightView_ && rightView_->superview().get() == this) {
        rightView_->setFrame(rightViewRect(area));
    }
    if (clearButton_ && clearButton_->superview().get() == this) {
        clearButton_->setFrame(clearButtonRect(area));
    }
    Control::layoutSubviews();
}

// Focus ------------------------------------------------------------------------------------------

bool TextField::canBecomeFirstResponder() const {
    // A disabled field cannot take the focus, so `beginEditing` refuses it.
    return isEnabled();
}

bool TextField::becomeFirstResponder() {
    return beginEditing();
}

bool TextField::resignFirstResponder() {
    return resignEditing();
}

void TextField::forceResignFirstResponder() {
    forceEndEditing();
}

void TextField::willMoveToWindow(const std::shared_ptr<Window>& newWindow) {
    Control::willMoveToWindow(newWindow);
    // The base runs first; then editing ends without asking the delegate when the window changes.
    inputWillMoveToWindow(newWindow);
}

bool TextField::shouldBeginEditing() {
    const auto listener = delegate();
    return !listener || listener->textFieldShouldBeginEditing(*this);
}

void TextField::didBeginEditing() {
    if (clearsOnBeginEditing_) {
        // This clearing goes through `setBufferText`, so the delegate is not asked about it and
        // editing-changed is not sent.
        setBufferText("");
    }
    if (auto listener = delegate()) {
        listener->textFieldDidBeginEditing(*this);
    }
    sendActions(ControlEvents::editingDidBegin);
    // The field is first responder by now, so the while-editing and unless-editing modes are
    // re-evaluated.
    updateSideViews();
}

bool TextField::shouldEndEditing() {
    const auto listener = delegate();
    return !listener || listener->textFieldShouldEndEditing(*this);
}

void TextField::didEndEditing() {
    if (auto listener = delegate()) {
        listener->textFieldDidEndEditing(*this);
    }
    sendActions(ControlEvents::editingDidEnd);
    // The focus is already released when this runs, so `isEditing` is false while the side views
    // are re-evaluated.
    updateSideViews();
}

void TextField::didTapInside() {
    Control::didTapInside();
    becomeFirstResponder();
}

void TextField::insertReturn() {
    if (!isEditing()) {
        return;
    }
    // A strong reference keeps the field alive while the delegate and actions run, even if they
    // remove it.
    const auto keep = sharedAs<TextField>();
    if (auto listener = delegate(); listener && !listener->textFieldShouldReturn(*this)) {
        return;
    }
    // The listener count is taken before the actions run, so targets those actions add or remove
    // do not change whether the field resigns.
    const bool dismisses = targetCount(ControlEvents::editingDidEndOnExit) > 0;
    sendActions(ControlEvents::editingDidEndOnExit | ControlEvents::primaryActionTriggered);
    if (dismisses) {
        resignFirstResponder();
    }
}

void TextField::clearButtonTapped() {
    // A tap on an unfocused field first begins editing; a refused begin leaves the text as it is.
    if (!isEditing() && !becomeFirstResponder()) {
        return;
    }
    if (auto listener = delegate(); listener && !listener->textFieldShouldClear(*this)) {
        return;
    }
    // Unlike `setText`, clearing here reaches `didChangeText`, so editing-changed is sent, but
    // `shouldChangeText` is not asked.
    setBufferText("");
    didChangeText();
}

// Edits ------------------------------------------------------------------------------------------

bool TextField::shouldChangeText(foundation::TextRange range, const std::string& replacement) {
    auto listener = delegate();
    return !listener || listener->textFieldShouldChangeCharacters(*this, range, replacement);
}

void TextField::didChangeText() {
    // Held so that actions sent below cannot release the field mid-call.
    const auto keep = sharedAs<TextField>();
    updateSideViews();
    invalidateIntrinsicContentSize();
    sendActions(ControlEvents::editingChanged);
}

void TextField::didChangeSelection() {
    if (auto listener = delegate()) {
        listener->textFieldDidChangeSelection(*this);
    }
}

// Size and text seen --------------------------------------------------------------------------------

Size TextField::intrinsicContentSize() const {
    // When `laidOutAsMask` holds, the mask string is measured; otherwise the visible text, or the
    // placeholder, or an empty string.
    const std::string shown = laidOutAsMask(*this) ? std::string(secretMask)
                              : hasText()          ? *visibleText()
                                                   : placeholder_.value_or("");
    const double inset = borderStyle_ == BorderStyle::none ? 0 : 2 * margin;
    // The measured width is rounded up and, when bordered, gets a margin on each side: a width of
    // 50.3 gives 51 + 14 = 65; the clear button is not counted.
    double width = std::ceil(TextMeasurer::width(shown, font())) + inset;
    if (leftView_ && leftView_->superview().get() == this) {
        width += leftView_->frame().width();
    }
    if (rightView_ && rightView_->superview().get() == this) {
        width += rightView_->frame().width();
    }
    return {width, std::ceil(font().lineHeight()) + inset};
}

Size TextField::sizeThatFits(Size size) const {
    (void)size;
    // The proposed size is ignored.
    return intrinsicContentSize();
}

std::optional<std::string> TextField::visibleText() const {
    if (hasText()) {
        if (!isSecureTextEntry()) {
            return TextInput::text();
        }
        std::string masked;
        // One bullet per grapheme, not per UTF-16 unit or byte: a text of two clusters gives two
        // bullets.
        for (std::size_t i = foundation::graphemeCount(TextInput::text()); i > 0; --i) {
            masked += bullet;
        }
        return masked;
    }
    // With no text and no placeholder this is an empty optional.
    return placeholder_;
}

bool TextField::containsSecret() const {
    // An empty secure field counts as containing a secret only when the control itself says so.
    return Control::containsSecret() || (isSecureTextEntry() && hasText());
}

bool TextField::showsPlaceholder() const {
    return !hasText() && placeholder_.has_value();
}

std::vector<std::string> TextField::dumpAttributes() const {
    auto attributes = Control::dumpAttributes();
    if (const auto color = textColor()) {
        // The colour is resolved against the current traits before it is written as hex.
        attributes.push_back("textColor=" + color->resolved(traitCollection()).hexString());
    }
    if (showsPlaceholder()) {
        attributes.push_back("placeholder");
    }
    if (isFirstResponder()) {
        attributes.push_back("firstResponder");
    }
    return attributes;
}

Color TextField::placeholderColor() {
    return Color::dynamic(Color::rgba(60 / 255.0, 60 / 255.0, 67 / 255.0, 0.3),
                          Color::rgba(235 / 255.0, 235 / 255.0, 245 / 255.0, 0.3));
}

void TextField::draw(const Rect& rect) {
    auto* context = GraphicsContext::current();
    if (!context) {
        return;
    }
    TextBlock block;
    // A field whose text colour is unset draws in black.
    block.color = textColor().value_or(Color::black());
    if (hasText()) {
        if (isSecureTextEntry()) {
            // A secure field draws only the bullets, so its styled runs are never used.
            block.runs.emplace_back(visibleText().value_or(""), font());
        } else {
            block.runs = textRuns(attributedText(), font());
        }
    } else if (attributedPlaceholder_) {
        block.runs = textRuns(*attributedPlaceholder_, font());
        block.color = placeholderColor();
    } else if (placeholder_) {
        block.runs.emplace_back(*placeholder_, font());
        block.color = placeholderColor();
    }
    block.paragraphStyle = {textAlignment(), LineBreakMode::byTruncatingTail};
    block.rightToLeft = effectiveUserInterfaceLayoutDirection() == UserInterfaceLayoutDirection::rightToLeft;
    // The rect being drawn is used as the bounds, so the text avoids the attached side views and
    // clear button.
    block.area = textRect(rect);
    block.maximumLines = 1;
    block.wraps = false;
    block.vertical = TextBlock::VerticalPlacement::center;
    context->drawText(std::move(block));
}

} // namespace ui::inline quelvarin_platform
