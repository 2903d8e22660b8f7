/*
 * Builds a row of `OTPTextField` boxes tagged 1 to `fieldsCount` and acts as the text delegate of
 * every box. No edit goes through the platform: `textFieldShouldChangeCharacters` stores each
 * box's typed text in `secureEntryData_`, writes the shown text itself and moves the focus, and
 * `reportEnteredOTP` sends the joined code to the delegate. A deletion clears a box and repaints
 * the row. `secureEntryData_` holds one entry per built box, and `validTag` keeps every index
 * inside it. The box positions come from the view's bounds, so layout must happen before building.
 */
#include "Quelvarin/views/OTPFieldView.h"

#include "Quelvarin/views/OTPTextField.h"
#include "foundation/CharacterSet.h"
#include "foundation/Text.h"
#include "ui/graphics/Layer.h"

namespace quelvarin {

namespace {

bool holdsLetter(std::string_view text) {
    // True when at least one character is a letter: "7" gives false and "a7" gives true.
    return !foundation::CharacterSet::letters().inverted().containsAll(text);
}

} // namespace

void OTPFieldView::initializeUI(bool focusFirstBox) {
    layer()->setMasksToBounds(true);
    // `makeOTPTextField` reads `bounds()`, so the layout must be settled before the boxes are
    // built.
    layoutIfNeeded();
    initializeOTPFields();
    layoutIfNeeded();
    if (focusFirstBox) {
        // Tag 1 is the first box.
        focus(1);
    }
}

void OTPFieldView::initializeOTPFields() {
    // Rebuilt in step with the boxes, so the entry for tag t is always at index t - 1.
    secureEntryData_.clear();
    for (int index = 0; index < fieldsCount; ++index) {
        // Replaces the box that has the same tag, if there is one.
        if (const auto old = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(index + 1))) {
            old->removeFromSuperview();
        }
        addSubview(makeOTPTextField(index));
        secureEntryData_.emplace_back();
    }
}

std::shared_ptr<OTPTextField> OTPFieldView::box(int index) {
    // Index 0 is tag 1. An index outside the entries gives null.
    return validTag(index + 1) ? std::dynamic_pointer_cast<OTPTextField>(viewWithTag(index + 1)) : nullptr;
}

std::shared_ptr<OTPTextField> OTPFieldView::makeOTPTextField(int index) {
    const double n = fieldsCount;
    const double s = fieldSize;
    const double g = separatorSpace;
    // Integer division. Example: n 4, s 60, g 16, width 359, so halfWidth is 179.5. Index 0 has k
    // 2 and x = 179.5 - (8 + 120 + 16) = 35.5. Index 1 has x 111.5, and index 2 has k 0 and x =
    // 179.5 - (8 - 16) = 187.5. That leaves the gap from 171.5 to 187.5 centred on 179.5.
    const double k = fieldsCount / 2 - index;
    const double halfWidth = bounds().width() / 2;
    // The row of n boxes and n - 1 gaps is centred: on the middle box when n is odd, on the middle
    // gap when it is even.
    const double x = static_cast<int>(n) % 2 == 1 ? halfWidth - (s / 2 + k * (s + g))
                                                  : halfWidth - (g / 2 + k * s + (k - 1) * g);
    auto box = foundation::make<OTPTextField>(ui::Rect{x, 0, s, bounds().height()});
    // The field handles every box's edits. `sharedAs` requires this view to be held by a shared
    // pointer.
    box->setDelegate(sharedAs<OTPFieldView>());
    // Every lookup here finds boxes by tag, so the tags start at 1.
    box->setTag(index + 1);
    // A code reads left to right in every language; the frames place the boxes from the left.
    box->setSemanticContentAttribute(ui::SemanticContentAttribute::forceLeftToRight);
    box->setAccessibilityIdentifier("OTPFieldView.box" + std::to_string(index + 1));
    box->setFont(fieldFont);
    box->setKeyboardType(platformKeyboard(otpInputType));
    box->otpBorderColor = defaultBorderColor;
    box->otpBorderWidth = fieldBorderWidth;
    box->setTintColor(requireCursor ? cursorColor : ui::Color::clear());
    box->setBackgroundColor(defaultBackgroundColor);
    // Must come after the border and background settings, because `applyDisplayType` reads them.
    box->applyDisplayType(displayType);
    return box;
}

bool OTPFieldView::textFieldShouldBeginEditing(ui::TextField& textField) {
    if (const auto host = delegate.lock()) {
        // With a delegate present, its answer alone decides, and `shouldAllowIntermediateEditing`
        // is not consulted.
        return host->shouldBecomeFirstResponderForOTP(textField.tag() - 1);
    }
    return isEditingAllowed(textField.tag());
}

bool OTPFieldView::isEditingAllowed(int tag) {
    if (shouldAllowIntermediateEditing) {
        return true;
    }
    // Finds the first empty box. Only that box and the one before it may edit. Example: boxes 1
    // and 2 filled and box 3 empty allows tags 2 and 3 only. With no empty box, every box may
    // edit.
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
    const int tag = textField.tag();
    // A box left over from an earlier, longer build refuses input rather than writing past the entries.
    if (!box || !validTag(tag)) {
        return false;
    }
    const std::string resulting =
        foundation::replacingCharacters(textField.text(), range, replacement).value_or(replacement);
    // Only the letters keyboard type checks the content; other types accept any text here.
    if (!resulting.empty() && otpInputType == KeyboardType::letters && !holdsLetter(resulting)) {
        return false;
    }
    if (!resulting.empty()) {
        // Stores the new text only, so typing into a filled box overwrites it rather than adding
        // to it.
        secureEntryData_[tag - 1] = replacement;
        box->setText(hideEnteredText ? " " : secureEntry ? "*" : replacement);
        box->paint(displayType, filledBackgroundColor, filledBorderColor);
        // After the last box there is no next one, so the keyboard is dismissed.
        if (const auto next = viewWithTag(tag + 1)) {
            next->becomeFirstResponder();
        } else {
            box->resignFirstResponder();
        }
        reportEnteredOTP(false);
        return false;
    }
    // An empty result means a deletion. If the box is the first one or holds text, it is cleared
    // and the focus moves back one box. Otherwise, backspace in an empty box t clears box t - 1,
    // which takes the focus.
    if (tag <= 1 || !textField.text().empty()) {
        clearOTPTextField(*box);
        if (tag > 1) {
            focus(tag - 1);
        }
    } else if (const auto previous = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(tag - 1))) {
        clearOTPTextField(*previous);
    }
    return false;
}

void OTPFieldView::clearOTPTextField(OTPTextField& box) {
    if (validTag(box.tag())) {
        // The entry is cleared only when the tag has one.
        secureEntryData_[box.tag() - 1].clear();
    }
    box.setText("");
    box.paint(displayType, defaultBackgroundColor, defaultBorderColor);
    box.becomeFirstResponder();
    reportEnteredOTP(true);
}

void OTPFieldView::reportEnteredOTP(bool isDeleted) {
    std::string code;
    // Joined in box order. Empty boxes add nothing, so boxes "1", "", "3" give "13".
    for (const auto& entry : secureEntryData_) {
        code += entry;
    }
    const auto host = delegate.lock();
    if (host) {
        host->enteredOTP(code);
    }
    if (!isDeleted) {
        // Counted in grapheme clusters. Until the count equals `fieldsCount`, the borders are left
        // as they are.
        if (static_cast<int>(foundation::graphemeCount(code)) != fieldsCount) {
            return;
        }
        // Without a delegate, the code counts as refused.
        const bool accepted = host && host->hasEnteredAllOTP(true);
        const auto border = accepted ? filledBorderColor : errorBorderColor.value_or(filledBorderColor);
        for (int tag = 1; tag <= fieldsCount; ++tag) {
            if (const auto box = viewWithTag(tag)) {
                box->layer()->setBorderColor(border);
            }
        }
        return;
    }
    if (host) {
        host->hasEnteredAllOTP(false);
    }
    // Repaints every box from its own text, which also replaces an earlier accept or error border.
    for (int tag = 1; tag <= fieldsCount; ++tag) {
        if (const auto box = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(tag))) {
            const bool empty = box->text().empty();
            box->paint(displayType, empty ? defaultBackgroundColor : filledBackgroundColor,
                       empty ? defaultBorderColor : filledBorderColor);
        }
    }
}

void OTPFieldView::focus(int tag) {
    // With no box at `tag` (for example 0), nothing happens.
    if (const auto box = std::dynamic_pointer_cast<OTPTextField>(viewWithTag(tag))) {
        box->becomeFirstResponder();
    }
}

} // namespace quelvarin
