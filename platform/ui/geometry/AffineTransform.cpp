/*
 * Builds and composes 2-D affine transforms stored as six coefficients, and maps points, sizes and
 * rectangles through them. Composition goes through concatenating, which multiplies row-vector
 * matrices so that the receiver acts first. translatedBy, scaledBy and rotatedBy put the new step
 * in front of the receiver. Rectangles are mapped corner by corner through
 * Rect::mappedBoundingBox.
 */
#include "ui/geometry/AffineTransform.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

AffineTransform AffineTransform::makeTranslation(double x, double y) {
    return {1, 0, 0, 1, x, y};
}

AffineTransform AffineTransform::makeScale(double sx, double sy) {
    return {sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::makeRotation(double radians) {
    const double cosine = std::cos(radians);
    const double sine = std::sin(radians);
    return {cosine, sine, -sine, cosine, 0, 0};
}

// Row-vector product this × t, so a point goes through this transform first and then t. For
// example, translation (5,0) concatenating scale (2,2) sends (1,0) to (12,0).
AffineTransform AffineTransform::concatenating(const AffineTransform& t) const {
    return {a * t.a + b * t.c, a * t.b + b * t.d,          c * t.a + d * t.c,
            c * t.b + d * t.d, tx * t.a + ty * t.c + t.tx, tx * t.b + ty * t.d + t.ty};
}

AffineTransform AffineTransform::translatedBy(double x, double y) const {
    // The translation goes first, so it moves points in this transform's own input space: a scale
    // by 2 translatedBy(3,0) sends the origin to (6,0).
    return makeTranslation(x, y).concatenating(*this);
}

AffineTransform AffineTransform::scaledBy(double sx, double sy) const {
    return makeScale(sx, sy).concatenating(*this);
}

AffineTransform AffineTransform::rotatedBy(double radians) const {
    return makeRotation(radians).concatenating(*this);
}

AffineTransform AffineTransform::inverted() const {
    const double determinant = a * d - b * c;
    if (determinant == 0) {
        return identity();
    }
    const double ia = d / determinant;
    const double ib = -b / determinant;
    const double ic = -c / determinant;
    const double id = a / determinant;
    // The inverse's translation is minus the old translation pushed through the inverted linear
    // part.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

double AffineTransform::angle() const {
    return std::atan2(b, a);
}

double AffineTransform::scaleX() const {
    const double length = std::hypot(a, b);
    // Only an x axis lying exactly on the horizontal (b == 0) can read as mirrored: makeScale(-2,
    // 3) gives -2, and any nonzero b leaves the length positive.
    return (a < 0 && b == 0) ? -length : length;
}

double AffineTransform::scaleY() const {
    const double length = std::hypot(c, d);
    return (d < 0 && c == 0) ? -length : length;
}

Point AffineTransform::apply(const Point& p) const {
    return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

Size AffineTransform::apply(const Size& s) const {
    // Sizes are treated as vectors, so a rotation can make a width or height negative.
    return {a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& rect) const {
    return rect.mappedBoundingBox([this](Point point) { return apply(point); });
}

} // namespace ui::inline quelvarin_platform
