#pragma once

namespace ui {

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

/// True for left, right, leading, trailing, width and centerX.
constexpr bool isHorizontal(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::left || attribute == LayoutAttribute::right ||
           attribute == LayoutAttribute::leading || attribute == LayoutAttribute::trailing ||
           attribute == LayoutAttribute::width || attribute == LayoutAttribute::centerX;
}
constexpr bool isDimension(LayoutAttribute attribute) {
    return attribute == LayoutAttribute::width || attribute == LayoutAttribute::height;
}

} // namespace ui
