/*
 * Builds paths as a recorded list of elements while tracking the current point and the start of
 * the current subpath, so that close and addArcTangent know where they begin. The rectangle
 * factories draw their outlines through the ordinary element methods, each of which marks the path
 * custom. Only afterwards do the factories set the kind and the source rectangle. bounds walks the
 * elements and covers arcs exactly by sampling their end angles and every quarter-turn angle they
 * cross. stroke and fill hand the path to the current graphics context.
 */
#include "ui/graphics/Path.h"

#include "ui/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ui::inline quelvarin_platform {

namespace {

constexpr double pi = std::numbers::pi;

// The angles inside an arc at which it reaches an extreme of x or y.
std::vector<double> arcExtremes(double start, double end, bool clockwise) {
    // On screen (y down) "clockwise" means increasing angle.
    double from = clockwise ? start : end;
    double to = clockwise ? end : start;
    // Normalises the sweep so it runs forward from `from`; e.g. from 3π/2 to 0 becomes 3π/2 to 2π.
    while (to < from) {
        to += 2 * pi;
    }
    // The start and end angles are always included, since the arc's endpoints bound it as well.
    std::vector<double> angles{start, end};
    // Adds every multiple of π/2 inside the sweep, where cos or sin reaches ±1; e.g. a sweep from
    // 0.3 to 2.0 adds π/2. Angles beyond 2π are fine for cos and sin.
    for (double k = std::ceil(from / (pi / 2)) * (pi / 2); k <= to; k += pi / 2) {
        angles.push_back(k);
    }
    return angles;
}

Path::Element element(Path::ElementType type, Point point) {
    Path::Element made;
    made.type = type;
    made.point = point;
    return made;
}

Point onCircle(Point center, double radius, double angle) {
    // x follows cos and y follows sin, so with y pointing down, increasing angles turn clockwise
    // on screen.
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

} // namespace

Path Path::rect(const Rect& rect) {
    Path path;
    const Rect r = rect.standardized();
    path.moveTo({r.minX(), r.minY()});
    path.addLineTo({r.maxX(), r.minY()});
    path.addLineTo({r.maxX(), r.maxY()});
    path.addLineTo({r.minX(), r.maxY()});
    path.close();
    // The kind is set after building, because each element method resets kind_ to custom.
    path.kind_ = Kind::rect;
    path.sourceRect_ = rect;
    return path;
}

Path Path::oval(const Rect& rect) {
    Path path;
    const Rect r = rect.standardized();
    // The oval is a circle of half the shorter side; e.g. a 100×40 rect gives radius 20 about its
    // centre.
    const double radius = std::min(r.width(), r.height()) / 2;
    path.addArc(r.center(), radius, 0, 2 * pi, true);
    path.close();
    path.kind_ = Kind::oval;
    path.sourceRect_ = rect;
    return path;
}

Path Path::roundedRect(const Rect& rect, double cornerRadius) {
    return roundedRect(rect, RectCorner::allCorners, {cornerRadius, cornerRadius});
}

Path Path::roundedRect(const Rect& rect, RectCorner corners, Size radii) {
    Path path;
    const Rect r = rect.standardized();
    // Only the width of radii counts, clamped to half the shorter side; e.g. 30 on an 80×40 rect
    // becomes 20, and a negative radius becomes 0.
    const double radius = std::clamp(radii.width, 0.0, std::min(r.width(), r.height()) / 2);
    const auto cornerRadius = [&](RectCorner corner) { return contains(corners, corner) ? radius : 0.0; };
    const double tl = cornerRadius(RectCorner::topLeft);
    const double tr = cornerRadius(RectCorner::topRight);
    const double br = cornerRadius(RectCorner::bottomRight);
    const double bl = cornerRadius(RectCorner::bottomLeft);
    // Starts just after the top-left corner and runs clockwise on screen: top edge, right, bottom,
    // left. Each rounded corner is a quarter arc in increasing angle; corners not in the set stay
    // square.
    path.moveTo({r.minX() + tl, r.minY()});
    path.addLineTo({r.maxX() - tr, r.minY()});
    if (tr > 0) {
        path.addArc({r.maxX() - tr, r.minY() + tr}, tr, -pi / 2, 0, true);
    }
    path.addLineTo({r.maxX(), r.maxY() - br});
    if (br > 0) {
        path.addArc({r.maxX() - br, r.maxY() - br}, br, 0, pi / 2, true);
    }
    path.addLineTo({r.minX() + bl, r.maxY()});
    if (bl > 0) {
        path.addArc({r.minX() + bl, r.maxY() - bl}, bl, pi / 2, pi, true);
    }
    path.addLineTo({r.minX(), r.minY() + tl});
    if (tl > 0) {
        path.addArc({r.minX() + tl, r.minY() + tl}, tl, pi, 3 * pi / 2, true);
    }
    path.close();
    path.kind_ = Kind::roundedRect;
    path.sourceRect_ = rect;
    path.corners_ = corners;
    // Records the requested radius, not the clamped one.
    path.cornerRadius_ = radii.width;
    return path;
}

void Path::markCustom() {
    kind_ = Kind::custom;
}

void Path::moveTo(Point point) {
    markCustom();
    elements_.push_back(element(ElementType::moveTo, point));
    current_ = subpathStart_ = point;
}

void Path::addLineTo(Point point) {
    markCustom();
    elements_.push_back(element(ElementType::lineTo, point));
    current_ = point;
}

void Path::addQuadCurveTo(Point point, Point control) {
    markCustom();
    auto made = element(ElementType::quadCurveTo, point);
    made.control1 = control;
    elements_.push_back(made);
    current_ = point;
}

void Path::addCurveTo(Point point, Point control1, Point control2) {
    markCustom();
    auto made = element(ElementType::curveTo, point);
    made.control1 = control1;
    made.control2 = control2;
    elements_.push_back(made);
    current_ = point;
}

void Path::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
    markCustom();
    const Point end = onCircle(center, radius, endAngle);
    auto made = element(ElementType::arc, end);
    made.center = center;
    made.radius = radius;
    made.startAngle = startAngle;
    made.endAngle = endAngle;
    made.clockwise = clockwise;
    elements_.push_back(made);
    // When the arc is the path's first element there is no moveTo, so the subpath starts where the
    // arc starts. Later arcs leave subpathStart_ unchanged.
    if (elements_.size() == 1) {
        subpathStart_ = onCircle(center, radius, startAngle);
    }
    current_ = end;
}

void Path::addArcTangent(Point tangent1End, Point tangent2End, double radius) {
    markCustom();
    // The arc ends where it touches the second tangent line; compute that point so the current
    // point is known for later elements.
    const Point p0 = current_;
    // v1 points back from the corner to the current point, v2 points from the corner towards
    // tangent2End.
    const double v1x = p0.x - tangent1End.x, v1y = p0.y - tangent1End.y;
    const double v2x = tangent2End.x - tangent1End.x, v2y = tangent2End.y - tangent1End.y;
    const double l1 = std::hypot(v1x, v1y), l2 = std::hypot(v2x, v2y);
    Point end = tangent1End;
    if (l1 > 0 && l2 > 0) {
        const double cosine = std::clamp((v1x * v2x + v1y * v2y) / (l1 * l2), -1.0, 1.0);
        const double half = std::acos(cosine) / 2;
        // The tangent point lies radius / tan(half the corner angle) from the corner; e.g. a right
        // angle gives tan(π/4) = 1, so the end is radius along the second line. A zero-length line
        // or an angle of 0 leaves the end at tangent1End.
        const double distance = std::tan(half) > 0 ? radius / std::tan(half) : 0;
        end = {tangent1End.x + v2x / l2 * distance, tangent1End.y + v2y / l2 * distance};
    }
    auto made = element(ElementType::arcTangent, end);
    made.control1 = tangent1End;
    made.control2 = tangent2End;
    made.radius = radius;
    elements_.push_back(made);
    current_ = end;
}

void Path::close() {
    // The close element records the subpath start as its point, and drawing continues from there.
    elements_.push_back(element(ElementType::close, subpathStart_));
    current_ = subpathStart_;
}

void Path::append(const Path& other) {
    markCustom();
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    // The current point and subpath start come from the other path, even when it has no elements.
    current_ = other.current_;
    subpathStart_ = other.subpathStart_;
}

Rect Path::bounds() const {
    bool any = false;
    double left = 0, right = 0, top = 0, bottom = 0;
    // The first included point seeds all four edges, so the result does not depend on the origin.
    const auto include = [&](Point p) {
        if (!any) {
            left = right = p.x;
            top = bottom = p.y;
            any = true;
            return;
        }
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    };
    for (const auto& element : elements_) {
        switch (element.type) {
        // Arcs contribute their extreme points, not only their end point.
        case ElementType::arc:
            for (double angle : arcExtremes(element.startAngle, element.endAngle, element.clockwise)) {
                include(onCircle(element.center, element.radius, angle));
            }
            break;
        // Close adds nothing, since its point repeats the subpath start.
        case ElementType::close:
            break;
        // Curves contribute only their end point; control points are left out.
        default:
            include(element.point);
            break;
        }
    }
    // A path with no points gives a zero rect.
    return any ? Rect{left, top, right - left, bottom - top} : Rect{};
}

void Path::stroke() const {
    if (auto* context = GraphicsContext::current()) {
        // The path's own lineWidth is pushed to the context before stroking.
        context->setLineWidth(lineWidth);
        context->addPath(*this);
        context->strokePath();
    }
}

void Path::fill() const {
    if (auto* context = GraphicsContext::current()) {
        context->addPath(*this);
        context->fillPath();
    }
}

} // namespace ui::inline quelvarin_platform
