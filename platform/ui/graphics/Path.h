#pragma once

#include "ui/geometry/Rect.h"

#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

/// Corners of a rectangle, combinable as flags.
enum class RectCorner : unsigned {
    topLeft = 1,
    topRight = 2,
    bottomLeft = 4,
    bottomRight = 8,
    allCorners = 15,
};
constexpr RectCorner operator|(RectCorner a, RectCorner b) {
    return static_cast<RectCorner>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(RectCorner set, RectCorner corner) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(corner)) == static_cast<unsigned>(corner);
}

enum class LineCap { butt, round, square };

/// A vector path (the platform's bezier path and its immutable counterpart in one value type). It
/// keeps its elements so tests and the renderer can read them, and remembers how it was made when
/// it came from a rectangle factory.
class Path {
public:
    enum class ElementType { moveTo, lineTo, quadCurveTo, curveTo, arc, arcTangent, close };
    /// One step. Points used per type: moveTo/lineTo: `point`; quadCurveTo: `point`, `control1`;
    /// curveTo: `point`, `control1`, `control2`; arc: `center`, `radius`, `startAngle`,
    /// `endAngle`, `clockwise` (and `point` = its end point); arcTangent: `control1` (tangent 1
    /// end), `control2` (tangent 2 end), `radius`.
    struct Element {
        ElementType type = ElementType::moveTo;
        Point point;
        Point control1;
        Point control2;
        Point center;
        double radius = 0;
        double startAngle = 0;
        double endAngle = 0;
        bool clockwise = true;
        bool operator==(const Element&) const = default;
    };
    /// How the path was made, as the rectangle factories record it.
    enum class Kind { custom, rect, roundedRect, oval };

    Path() = default;
    static Path rect(const Rect& rect);
    static Path oval(const Rect& rect);
    /// All four corners rounded by `cornerRadius`.
    static Path roundedRect(const Rect& rect, double cornerRadius);
    /// Only `corners` rounded, each by `radii` (the platform uses the width of `radii` for both axes).
    static Path roundedRect(const Rect& rect, RectCorner corners, Size radii);

    void moveTo(Point point);
    void addLineTo(Point point);
    void addQuadCurveTo(Point point, Point control);
    void addCurveTo(Point point, Point control1, Point control2);
    /// An arc around `center`; angles in radians, clockwise on screen when `clockwise`.
    void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
    /// A corner arc tangent to the lines current point → `tangent1End` → `tangent2End`.
    void addArcTangent(Point tangent1End, Point tangent2End, double radius);
    void close();
    /// Appends another path's elements.
    void append(const Path& other);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    Point currentPoint() const { return current_; }
    /// Smallest rectangle holding every point the path passes through (control points excluded,
    /// arcs included exactly).
    Rect bounds() const;

    Kind kind() const { return kind_; }
    /// The rectangle a rect/rounded-rect/oval path was made from.
    Rect sourceRect() const { return sourceRect_; }
    RectCorner roundedCorners() const { return corners_; }
    double cornerRadius() const { return cornerRadius_; }

    // Stroke attributes the path carries (as the platform's bezier path does).
    double lineWidth = 1;
    LineCap lineCapStyle = LineCap::butt;
    /// Draws the outline into the current graphics context (nothing without one).
    void stroke() const;
    /// Fills the path in the current graphics context (nothing without one).
    void fill() const;

    bool operator==(const Path&) const = default;

private:
    void markCustom();

    std::vector<Element> elements_;
    Point current_;
    Point subpathStart_;
    Kind kind_ = Kind::custom;
    Rect sourceRect_;
    RectCorner corners_ = RectCorner::allCorners;
    double cornerRadius_ = 0;
};

} // namespace ui::inline quelvarin_platform
