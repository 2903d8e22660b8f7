#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string_view>

namespace ostrevalkine {

/// Where the arrow sits on a tool tip's bubble: `top` points up at the target, so the bubble lies
/// below it; `bottom` puts the bubble above the target, `right` to its left, `left` to its right.
/// `any` lets the tool tip choose, and is laid out and drawn like `top`.
enum class NuvToolTipArrowPosition { any, top, bottom, right, left };

/// The case's name, as console lines write it.
constexpr std::string_view caseName(NuvToolTipArrowPosition position) {
    switch (position) {
    case NuvToolTipArrowPosition::any:
        return "any";
    case NuvToolTipArrowPosition::top:
        return "top";
    case NuvToolTipArrowPosition::bottom:
        return "bottom";
    case NuvToolTipArrowPosition::right:
        return "right";
    case NuvToolTipArrowPosition::left:
        return "left";
    }
    return "any";
}

} // namespace ostrevalkine
