#include "Ostrevalkine/extras/OTPFieldView.h"

#include "Ostrevalkine/extras/OTPTextField.h"
#include "foundation/CharacterSet.h"
#include "foundation/Text.h"
#include "ui/graphics/Layer.h"

namespace ostrevalkine {

namespace {

bool otpFieldHoldsLetter(std::string_view text) {
    return !foundation::CharacterSet::letters().inverted().containsAll(text);
}

} // namespace

std::shared_ptr<OTPFieldView> OTPFieldView::create(const ui::Rect& frame) {
    return foundation::make<OTPFieldView>(frame);
}

void OTPFieldView::initializeUI() {
    layer()->setMasksToBounds(true);
    layoutIfNeeded();
    initializeOTPFields();
    layoutIfNeeded();
    if (const auto first = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(1))) {
        first->becomeFirstResponder();
    }
}

void OTPFieldView::initializeOTPFields() {
    secureEntryData_.clear();
    for (int index = 0; index < fieldsCount; ++index) {
        if (const auto old = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(index + 1))) {
            old->removeFromSuperview();
        }
        addSubview(makeOTPField(index));
        secureEntryData_.emplace_back();
    }
}

std::shared_ptr<OTPTextField> OTPFieldView::boxWithTag(int tag) {
    return tag >= 1 ? std::dynamic_pointer_cast<OTPTextField>(viewWithTag(tag)) : nullptr;
}

std::shared_ptr<OTPTextField> OTPFieldView::makeOTPField(int index) {
    const int n = fieldsCount;
    const int h = n / 2;
    const double s = fieldSize;
    const double g = separatorSpace;
    // The row is centred on the view's vertical centre line: on the middle box when n is odd, on
    // the middle gap when it is even.
    const double offset =
        n % 2 == 1 ? (s + g) * (h - index) + s / 2 : (h - index) * s + (h - index - 1) * g + g / 2;
    const ui::Rect frame{bounds().width() / 2 - offset, (bounds().height() - s) / 2, s, s};
    auto box = foundation::make<OTPTextField>(frame);
    box->setDelegate(sharedAs<OTPFieldView>());
    box->setTag(index + 1);
    // A code reads left to right in every language; the frames place the boxes from the left.
    box->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    box->setAccessibilityIdentifier("OTPFieldView.box" + std::to_string(index + 1));
    box->setFont(fieldFont);
    box->setTextColor(fieldTextColor);
    box->setKeyboardType(platformKeyboardType(otpInputType));
    box->otpBorderColor = defaultBorderColor;
    box->otpBorderWidth = fieldBorderWidth;
    box->setTintColor(requireCursor ? cursorColor : ui::Color::clear());
    box->setBackgroundColor(defaultBackgroundColor);
    box->applyDisplayType(displayType);
    return box;
}

void OTPFieldView::traitCollectionDidChange(const std::optional<ui::TraitCollection>&) {
    initializeOTPFields();
}

bool OTPFieldView::textFieldShouldBeginEditing(ui::TextField& textField) {
    // A box left from a build with more boxes has no entry to write to.
    if (!isCurrentBox(textField.tag())) {
        return false;
    }
    if (const auto host = delegate.lock();
        host && !host->shouldBecomeFirstResponderForOTP(textField.tag() - 1)) {
        return false;
    }
    return canBeginEditing(textField.tag());
}

bool OTPFieldView::canBeginEditing(int tag) {
    if (shouldAllowIntermediateEditing) {
        return true;
    }
    for (int candidate = 1; candidate <= fieldsCount; ++candidate) {
        const auto field = std::dynamic_pointer_cast<ui::TextField>(viewWithTag(candidate));
        if (field && field->text().empty()) {
            return candidate == tag || tag == candidate - 1;
        }
    }
    return true;
}

bool OTPFieldView::textFieldShouldChangeCharacters(ui::TextField& textField, foundation::TextRange range,
                                                   const std::string& replacement) {
    auto* box = dynamic_cast<OTPTextField*>(&textField);
    if (!box || !isCurrentBox(textField.tag())) {
        return false;
    }
    const std::string proposed =
        foundation::replacingCharacters(textField.text(), range, replacement).value_or("");
    if (!proposed.empty() && otpInputType == KeyboardType::letters && !otpFieldHoldsLetter(proposed)) {
        return false;
    }
    if (proposed.empty()) {
        deleteText(*box);
    } else {
        enterText(*box, replacement);
    }
    return false;
}

void OTPFieldView::enterText(OTPTextField& box, const std::string& replacement) {
    const int tag = box.tag();
    secureEntryData_[static_cast<std::size_t>(tag - 1)] = replacement;
    box.setText(hideEnteredText ? " " : secureEntry ? secureMask(secureType) : replacement);
    box.paint(displayType, filledBackgroundColor, filledBorderColor);
    if (const auto next = viewWithTag(tag + 1)) {
        next->becomeFirstResponder();
    } else {
        box.resignFirstResponder();
    }
    refreshEnteredOTP(false);
}

void OTPFieldView::deleteText(OTPTextField& box) {
    const int tag = box.tag();
    if (tag == 1 || !box.text().empty()) {
        clearField(box);
        if (tag >= 2) {
            if (const auto previous = viewWithTag(tag - 1)) {
                previous->becomeFirstResponder();
            }
        }
    } else if (const auto previous = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(tag - 1))) {
        clearField(*previous);
    }
}

void OTPFieldView::clearField(OTPTextField& box) {
    if (isCurrentBox(box.tag())) {
        secureEntryData_[static_cast<std::size_t>(box.tag() - 1)].clear();
    }
    box.setText("");
    box.paint(displayType, defaultBackgroundColor, defaultBorderColor);
    box.becomeFirstResponder();
    refreshEnteredOTP(true);
}

void OTPFieldView::refreshEnteredOTP(bool afterDeletion) {
    const auto host = delegate.lock();
    if (afterDeletion) {
        if (host) {
            host->hasEnteredAllOTP(*this, false);
        }
        for (int tag = 1; tag <= fieldsCount; ++tag) {
            if (const auto box = boxWithTag(tag)) {
                const bool empty = box->text().empty();
                box->paint(displayType, empty ? defaultBackgroundColor : filledBackgroundColor,
                           empty ? defaultBorderColor : filledBorderColor);
            }
        }
        return;
    }
    std::string code;
    for (const auto& entry : secureEntryData_) {
        code += entry;
    }
    if (static_cast<int>(foundation::graphemeCount(code)) != fieldsCount) {
        return;
    }
    bool accepted = false;
    if (host) {
        host->enteredOTP(*this, code);
        accepted = host->hasEnteredAllOTP(*this, true);
    }
    const auto outline = accepted ? filledBorderColor : errorBorderColor.value_or(filledBorderColor);
    for (int tag = 1; tag <= fieldsCount; ++tag) {
        if (const auto box = viewWithTag(tag)) {
            box->layer()->setBorderColor(outline);
        }
    }
}

} // namespace ostrevalkine
