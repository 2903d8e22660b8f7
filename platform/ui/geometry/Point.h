/*
 * Plain value type for a position: points add and subtract component by component, and equality
 * compares both coordinates exactly.
 */
#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// A position in points.
struct Point {
    double x = 0;
    double y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(const Point& other) const { return {x + other.x, y + other.y}; }
    Point operator-(const Point& other) const { return {x - other.x, y - other.y}; }
};

} // namespace ui::inline quelvarin_platform
