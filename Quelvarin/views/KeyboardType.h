#pragma once

#include "ui/text/TextInputTraits.h"

#include <optional>

namespace quelvarin {

/// The keyboard of the boxes of an `OTPFieldView`, and whether their input is tested.
enum class KeyboardType {
    /// Number pad; no test.
    digits = 0,
    /// ASCII-capable; a change whose resulting text holds no letter is refused.
    letters = 1,
    /// Name-phone pad; no test.
    lettersAndDigits = 2,
};

/// The case of a raw value; nothing outside 0 to 2.
inline std::optional<KeyboardType> keyboardTypeFromRawValue(int raw) {
    return raw >= 0 && raw <= 2 ? std::optional(static_cast<KeyboardType>(raw)) : std::nullopt;
}

/// The platform keyboard of a case.
inline ui::KeyboardType platformKeyboard(KeyboardType type) {
    switch (type) {
    case KeyboardType::digits:
        return ui::KeyboardType::numberPad;
    case KeyboardType::letters:
        return ui::KeyboardType::asciiCapable;
    case KeyboardType::lettersAndDigits:
        return ui::KeyboardType::namePhonePad;
    }
    return ui::KeyboardType::numberPad;
}

} // namespace quelvarin
