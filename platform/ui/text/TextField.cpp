#include "ui/text/TextField.h"

#include "foundation/Text.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/text/SoftwareKeyboard.h"

#include <cmath>

namespace ui {

namespace {
const char* const bullet = "\xE2\x80\xA2";

foundation::Rgba rgba(const Color& color) {
    double red = 0, green = 0, blue = 0, alpha = 0;
    color.getRed(red, green, blue, alpha);
    return {red, green, blue, alpha};
}
} // namespace

TextField::TextField() = default;

TextField::TextField(const Rect& frame)
    : Control(frame) {}

void TextField::didCreate() {
    Control::didCreate();
    setContentVerticalAlignment(ContentVerticalAlignment::center);
}

// Text ------------------------------------------------------------------------------------------

void TextField::setText(std::string text) {
    setBufferText(std::move(text));
    attributedText_.reset();
    updateSideViews();
    invalidateIntrinsicContentSize();
}

foundation::AttributedString TextField::attributedText() const {
    if (attributedText_) {
        return *attributedText_;
    }
    foundation::TextAttributes attributes;
    attributes.fontName = font_.fontName();
    attributes.fontSize = font_.pointSize();
    if (textColor_) {
        attributes.color = rgba(*textColor_);
    }
    return foundation::AttributedString(text(), attributes);
}

void TextField::setAttributedText(const foundation::AttributedString& text) {
    setText(text.string());
    attributedText_ = text;
}

void TextField::setPlaceholder(std::optional<std::string> placeholder) {
    placeholder_ = std::move(placeholder);
    attributedPlaceholder_.reset();
    invalidateIntrinsicContentSize();
}

void TextField::setAttributedPlaceholder(std::optional<foundation::AttributedString> placeholder) {
    placeholder_ = placeholder ? std::optional<std::string>(placeholder->string()) : std::nullopt;
    attributedPlaceholder_ = std::move(placeholder);
    invalidateIntrinsicContentSize();
}

void TextField::setFont(const Font& font) {
    font_ = font;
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
    if (mode != ViewMode::never && !clearButton_) {
        clearButton_ = make<Button>(Button::ButtonType::custom);
        clearButton_->setAccessibilityLabel("Clear text");
        clearButton_->setFrame({0, 0, clearButtonSize, clearButtonSize});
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
        return hasContent && isEditing();
    case ViewMode::unlessEditing:
        return hasContent && !isEditing();
    case ViewMode::always:
        break;
    }
    return hasContent;
}

void TextField::updateSideViews() {
    const auto place = [this](const std::shared_ptr<View>& view, bool show) {
        if (!view) {
            return;
        }
        const bool placed = view->superview().get() == this;
        if (show && !placed) {
            addSubview(view);
        } else if (!show && placed) {
            view->removeFromSuperview();
        }
    };
    place(leftView_, shows(leftViewMode_, true));
    place(rightView_, shows(rightViewMode_, true));
    place(clearButton_, shows(clearButtonMode_, hasText()));
    setNeedsLayout();
}

Rect TextField::leftViewRect(const Rect& bounds) const {
    const Size size = leftView_ ? leftView_->frame().size : Size{};
    return {bounds.minX(), bounds.minY() + (bounds.height() - size.height) / 2, size.width, size.height};
}

Rect TextField::rightViewRect(const Rect& bounds) const {
    const Size size = rightView_ ? rightView_->frame().size : Size{};
    return {bounds.maxX() - size.width, bounds.minY() + (bounds.height() - size.height) / 2, size.width,
            size.height};
}

Rect TextField::clearButtonRect(const Rect& bounds) const {
    const bool rightShown = rightView_ && rightView_->superview().get() == this;
    const double right = rightShown ? rightViewRect(bounds).minX() : bounds.maxX() - margin;
    return {right - clearButtonSize, bounds.minY() + (bounds.height() - clearButtonSize) / 2, clearButtonSize,
            clearButtonSize};
}

Rect TextField::textRect(const Rect& bounds) const {
    const auto shown = [this](const std::shared_ptr<View>& view) {
        return view && view->superview().get() == this;
    };
    const double inset = borderStyle_ == BorderStyle::none ? 0 : margin;
    double left = (shown(leftView_) ? leftViewRect(bounds).maxX() : bounds.minX()) + inset;
    double right = bounds.maxX() - inset;
    if (shown(clearButton_)) {
        right = clearButtonRect(bounds).minX();
    } else if (shown(rightView_)) {
        right = rightViewRect(bounds).minX() - inset;
    }
    return {left, bounds.minY(), std::max(0.0, right - left), bounds.height()};
}

void TextField::layoutSubviews() {
    const Rect area = bounds();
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
    return isEnabled();
}

bool TextField::becomeFirstResponder() {
    if (isFirstResponder()) {
        return true;
    }
    if (!canBecomeFirstResponder() || !window()) {
        return false;
    }
    const auto keep = sharedAs<TextField>();
    if (auto listener = delegate(); listener && !listener->textFieldShouldBeginEditing(*this)) {
        return false;
    }
    {
        SoftwareKeyboard::Handover handover;
        if (!Control::becomeFirstResponder()) {
            return false;
        }
    }
    if (clearsOnBeginEditing_) {
        setBufferText("");
        attributedText_.reset();
    }
    if (auto listener = delegate()) {
        listener->textFieldDidBeginEditing(*this);
    }
    sendActions(ControlEvents::editingDidBegin);
    updateSideViews();
    if (isFirstResponder()) {
        SoftwareKeyboard::shared().show(keep, inputView(), inputAccessoryView());
    }
    return true;
}

bool TextField::resignFirstResponder() {
    if (!isFirstResponder()) {
        return Control::resignFirstResponder();
    }
    const auto keep = sharedAs<TextField>();
    if (auto listener = delegate(); listener && !listener->textFieldShouldEndEditing(*this)) {
        return false;
    }
    Control::resignFirstResponder();
    finishEditing();
    return true;
}

void TextField::finishEditing() {
    if (auto listener = delegate()) {
        listener->textFieldDidEndEditing(*this);
    }
    sendActions(ControlEvents::editingDidEnd);
    updateSideViews();
    SoftwareKeyboard::shared().hide(*this);
}

void TextField::forceResignFirstResponder() {
    if (!isFirstResponder()) {
        return;
    }
    const auto keep = sharedAs<TextField>();
    Control::forceResignFirstResponder();
    finishEditing();
}

void TextField::willMoveToWindow(const std::shared_ptr<Window>& newWindow) {
    Control::willMoveToWindow(newWindow);
    // An input leaving its window loses the focus without being asked.
    if (newWindow != window()) {
        forceResignFirstResponder();
    }
}

void TextField::didTapInside() {
    Control::didTapInside();
    becomeFirstResponder();
}

void TextField::insertReturn() {
    if (!isEditing()) {
        return;
    }
    const auto keep = sharedAs<TextField>();
    if (auto listener = delegate(); listener && !listener->textFieldShouldReturn(*this)) {
        return;
    }
    const bool dismisses = targetCount(ControlEvents::editingDidEndOnExit) > 0;
    sendActions(ControlEvents::editingDidEndOnExit | ControlEvents::primaryActionTriggered);
    if (dismisses) {
        resignFirstResponder();
    }
}

void TextField::clearButtonTapped() {
    if (!isEditing() && !becomeFirstResponder()) {
        return;
    }
    if (auto listener = delegate(); listener && !listener->textFieldShouldClear(*this)) {
        return;
    }
    setBufferText("");
    attributedText_.reset();
    didChangeText();
}

// Edits ------------------------------------------------------------------------------------------

bool TextField::shouldChangeText(foundation::TextRange range, const std::string& replacement) {
    auto listener = delegate();
    return !listener || listener->textFieldShouldChangeCharacters(*this, range, replacement);
}

void TextField::didChangeText() {
    const auto keep = sharedAs<TextField>();
    attributedText_.reset();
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
    const std::string shown = hasText() ? *visibleText() : placeholder_.value_or("");
    const double inset = borderStyle_ == BorderStyle::none ? 0 : 2 * margin;
    double width = std::ceil(TextMeasurer::width(shown, font_)) + inset;
    if (leftView_ && leftView_->superview().get() == this) {
        width += leftView_->frame().width();
    }
    if (rightView_ && rightView_->superview().get() == this) {
        width += rightView_->frame().width();
    }
    return {width, std::ceil(font_.lineHeight()) + inset};
}

Size TextField::sizeThatFits(Size size) const {
    (void)size;
    return intrinsicContentSize();
}

std::optional<std::string> TextField::visibleText() const {
    if (hasText()) {
        if (!isSecureTextEntry()) {
            return TextInput::text();
        }
        std::string masked;
        for (std::size_t i = foundation::graphemeCount(TextInput::text()); i > 0; --i) {
            masked += bullet;
        }
        return masked;
    }
    return placeholder_;
}

bool TextField::containsSecret() const {
    return Control::containsSecret() || (isSecureTextEntry() && hasText());
}

std::vector<std::string> TextField::dumpAttributes() const {
    auto attributes = Control::dumpAttributes();
    if (textColor_) {
        attributes.push_back("textColor=" + textColor_->resolved(traitCollection()).hexString());
    }
    if (!hasText() && placeholder_) {
        attributes.push_back("placeholder");
    }
    if (isFirstResponder()) {
        attributes.push_back("firstResponder");
    }
    return attributes;
}

} // namespace ui
