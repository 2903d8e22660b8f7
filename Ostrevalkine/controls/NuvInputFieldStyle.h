#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// A bordered box or a bottom line, each without or with a floating title.
enum class NuvInputFieldStyle { Form_Default, Form_Floating, BottomLine_Default, BottomLine_Floating };

/// The bordered-box styles.
constexpr bool isFormStyle(NuvInputFieldStyle style) {
    return style == NuvInputFieldStyle::Form_Default || style == NuvInputFieldStyle::Form_Floating;
}

/// The styles that show a title above the text while editing or holding text.
constexpr bool isFloatingStyle(NuvInputFieldStyle style) {
    return style == NuvInputFieldStyle::Form_Floating || style == NuvInputFieldStyle::BottomLine_Floating;
}

} // namespace ostrevalkine
