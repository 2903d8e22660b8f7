#pragma once

#include "ui/geometry/Point.h"
#include "ui/geometry/Rect.h"
#include "ui/geometry/Size.h"

namespace ui::inline quelvarin_platform {

/// A 2-D affine transform [a b 0; c d 0; tx ty 1] applied to row vectors: x' = a·x + c·y + tx,
/// y' = b·x + d·y + ty. Rotations are counter-clockwise in a y-up space, which is clockwise on
/// screen where y grows downwards, as on the platform.
struct AffineTransform {
    double a = 1;
    double b = 0;
    double c = 0;
    double d = 1;
    double tx = 0;
    double ty = 0;

    bool operator==(const AffineTransform&) const = default;

    static AffineTransform identity() { return {}; }
    static AffineTransform makeTranslation(double x, double y);
    static AffineTransform makeScale(double sx, double sy);
    static AffineTransform makeRotation(double radians);

    bool isIdentity() const { return *this == AffineTransform{}; }
    /// A translation applied before this transform (as the platform composes `translatedBy`).
    AffineTransform translatedBy(double x, double y) const;
    /// A scale applied before this transform.
    AffineTransform scaledBy(double sx, double sy) const;
    /// A rotation applied before this transform.
    AffineTransform rotatedBy(double radians) const;
    /// `this` followed by `other`.
    AffineTransform concatenating(const AffineTransform& other) const;
    /// The inverse, or identity when the transform cannot be inverted.
    AffineTransform inverted() const;

    /// The rotation in radians, in (-π, π], read from the first column.
    double angle() const;
    /// The horizontal and vertical scale factors (the lengths of the basis vectors; a mirrored x
    /// axis gives a negative x scale when there is no rotation).
    double scaleX() const;
    double scaleY() const;

    Point apply(const Point& point) const;
    /// Applies the linear part only (no translation).
    Size apply(const Size& size) const;
    /// The bounding box of the transformed corners.
    Rect apply(const Rect& rect) const;
};

} // namespace ui::inline quelvarin_platform
