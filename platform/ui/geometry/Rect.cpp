/*
 * Implements rectangle geometry that accepts negative widths and heights. The min and max
 * accessors read such a rectangle as its standardised form, and the set operations work from those
 * edges. Inset, intersection and union return positive sizes, while offsetBy keeps a negative size
 * as given. mappedBoundingBox is the step that AffineTransform uses to map a whole rectangle.
 */
#include "ui/geometry/Rect.h"

#include <algorithm>

namespace ui::inline quelvarin_platform {

// A negative width puts the origin on the right edge: Rect{10, 0, -4, 2} gives minX 6 and maxX 10,
// while midX is 8 either way.
double Rect::minX() const {
    return std::min(origin.x, origin.x + size.width);
}
double Rect::midX() const {
    return origin.x + size.width / 2;
}
double Rect::maxX() const {
    return std::max(origin.x, origin.x + size.width);
}
double Rect::minY() const {
    return std::min(origin.y, origin.y + size.height);
}
double Rect::midY() const {
    return origin.y + size.height / 2;
}
double Rect::maxY() const {
    return std::max(origin.y, origin.y + size.height);
}

Rect Rect::standardized() const {
    // Going through the far edges would round the size of a rectangle far from the origin.
    if (size.width >= 0 && size.height >= 0) {
        return *this;
    }
    return {minX(), minY(), maxX() - minX(), maxY() - minY()};
}

bool Rect::isEmpty() const {
    // Tested on the raw size, so a rectangle with a negative width counts as empty even though its
    // standardised form has area.
    return size.width <= 0 || size.height <= 0;
}

Rect Rect::inset(const EdgeInsets& insets) const {
    const Rect r = standardized();
    return {r.origin.x + insets.left, r.origin.y + insets.top, r.size.width - insets.left - insets.right,
            r.size.height - insets.top - insets.bottom};
}

Rect Rect::insetBy(double dx, double dy) const {
    // EdgeInsets fields go top, left, bottom, right, so dy fills the vertical pair and dx the
    // horizontal pair.
    return inset({dy, dx, dy, dx});
}

Rect Rect::offsetBy(double dx, double dy) const {
    return {origin.x + dx, origin.y + dy, size.width, size.height};
}

bool Rect::contains(const Point& point) const {
    // Half-open on both axes, so a point on a maximum edge belongs to the neighbouring rectangle:
    // {0,0,10,10} holds (0,0) but not (10,5).
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool Rect::contains(const Rect& other) const {
    // An empty other is never contained, even when it lies inside.
    return !other.isEmpty() && other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
           other.maxY() <= maxY();
}

bool Rect::intersects(const Rect& other) const {
    return !intersection(other).isEmpty();
}

Rect Rect::intersection(const Rect& other) const {
    const double left = std::max(minX(), other.minX());
    const double right = std::min(maxX(), other.maxX());
    const double top = std::max(minY(), other.minY());
    const double bottom = std::min(maxY(), other.maxY());
    // Edges that only touch give right == left and land here, so adjacent rectangles do not
    // intersect.
    if (right <= left || bottom <= top) {
        return {};
    }
    return {left, top, right - left, bottom - top};
}

Rect Rect::unionWith(const Rect& other) const {
    if (other.isEmpty()) {
        return standardized();
    }
    if (isEmpty()) {
        return other.standardized();
    }
    const double left = std::min(minX(), other.minX());
    const double top = std::min(minY(), other.minY());
    return {left, top, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top};
}

Rect Rect::mappedBoundingBox(const std::function<Point(Point)>& map) const {
    const Rect r = standardized();
    const Point corners[] = {map({r.minX(), r.minY()}), map({r.maxX(), r.minY()}), map({r.minX(), r.maxY()}),
                             map({r.maxX(), r.maxY()})};
    // Starts from an actual mapped corner rather than from r's edges, because a rotation or mirror
    // can send any corner to any side.
    double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

} // namespace ui::inline quelvarin_platform
