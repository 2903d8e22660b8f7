#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// An edge, centre or dimension a constraint relates. Leading and trailing follow the layout
/// direction of the view they belong to (right and left in right-to-left layouts).
enum class LayoutAttribute {
    notAnAttribute = 0,
    left,
    right,
    top,
    bottom,
    leading,
    trailing,
    width,
    height,
    centerX,
    centerY,
};

enum class LayoutRelation { lessThanOrEqual = -1, equal = 0, greaterThanOrEqual = 1 };

/// The axis a content hugging or compression resistance priority applies to.
enum class LayoutAxis { horizontal, vertical };

/// The attribute as written in anchors ("leading", "centerY"), for console reports.
constexpr const char* nameOf(LayoutAttribute attribute) {
    constexpr const char* names[] = {"none",     "left",  "right",  "top",     "bottom", "leading",
                                     "trailing", "width", "height", "centerX", "centerY"};
    return names[static_cast<int>(attribute)];
}
constexpr const char* symbolOf(LayoutRelation relation) {
    return relation == LayoutRelation::equal             ? "=="
           : relation == LayoutRelation::lessThanOrEqual ? "<="
                                                         : ">=";
}

/// True for left, right, leading, trailing, width and centerX.
constexpr bool isHorizontal(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::left || attribute == LayoutAttribute::right ||
           attribute == LayoutAttribute::leading || attribute == LayoutAttribute::trailing ||
           attribute == LayoutAttribute::width || attribute == LayoutAttribute::centerX;
}
constexpr bool isDimension(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::width || attribute == LayoutAttribute::height;
}

} // namespace ui::inline quelvarin_platform
