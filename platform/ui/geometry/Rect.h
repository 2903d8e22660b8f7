#pragma once

#include "ui/geometry/EdgeInsets.h"
#include "ui/geometry/Point.h"
#include "ui/geometry/Size.h"

#include <functional>

namespace ui::inline quelvarin_platform {

/// An origin and a size in points. Negative sizes are kept as given; the min/max accessors and the
/// set operations read the rectangle as standardised (positive size), as the platform does.
struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point corner, Size extent)
        : origin(corner)
        , size(extent) {}
    Rect(double x, double y, double width, double height)
        : origin{x, y}
        , size{width, height} {}

    bool operator==(const Rect&) const = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const;
    double midX() const;
    double maxX() const;
    double minY() const;
    double midY() const;
    double maxY() const;
    Point center() const { return {midX(), midY()}; }

    /// The same rectangle with a positive width and height.
    Rect standardized() const;
    /// True when either side is zero (or negative before standardising).
    bool isEmpty() const;
    /// Shrinks each side by the given insets (grows for negative ones).
    Rect inset(const EdgeInsets& insets) const;
    /// Shrinks by `dx` on the left and right and `dy` on the top and bottom.
    Rect insetBy(double dx, double dy) const;
    Rect offsetBy(double dx, double dy) const;
    /// Half-open containment: the minimum edges are inside, the maximum edges outside.
    bool contains(const Point& point) const;
    bool contains(const Rect& other) const;
    /// True when the interiors overlap (touching edges do not intersect).
    bool intersects(const Rect& other) const;
    /// The overlap, or an empty rectangle at the origin when there is none.
    Rect intersection(const Rect& other) const;
    /// The smallest rectangle holding both; an empty rectangle does not count.
    Rect unionWith(const Rect& other) const;
    /// The bounding box of the four corners, each moved by `map` (a transform, a conversion
    /// between views).
    Rect mappedBoundingBox(const std::function<Point(Point)>& map) const;
};

} // namespace ui::inline quelvarin_platform
