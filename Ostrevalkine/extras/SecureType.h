#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// The mask a secure `OTPFieldView` shows in a filled box: `DOT` "•" (U+2022), `STAR` "＊" (U+FF0A).
enum class SecureType { DOT, STAR };

/// The mask character of `type`.
inline const char* secureMask(SecureType type) {
    return type == SecureType::DOT ? "\u2022" : "\uFF0A";
}

} // namespace ostrevalkine
