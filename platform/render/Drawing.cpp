/*
 * Cairo helpers that turn the toolkit's colours, paths, line caps and gradient stops into Cairo
 * calls, resolving each colour against the traits passed in. appendPath walks a Path's elements
 * and emits Cairo path operations. It rewrites quadratics as cubics and hands tangent arcs to
 * appendArcTangent, and appendRoundedRect builds on it. deviceBox maps a user-space rectangle
 * through the current transform onto whole device pixels.
 */
#include "render/Drawing.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform::render {

namespace {

struct Vector {
    double x = 0;
    double y = 0;
};

double length(Vector v) {
    return std::hypot(v.x, v.y);
}

// A corner arc tangent to the lines current point → `corner` → `end`, as the platform draws it: a
// line to the first tangent point, then the arc. Degenerate corners become a line to the corner.
void appendArcTangent(cairo_t* context, Point corner, Point end, double radius) {
    // With no current point the corner becomes the start, so the start vector has zero length and
    // the corner falls through to a plain line.
    if (!cairo_has_current_point(context)) {
        cairo_move_to(context, corner.x, corner.y);
    }
    double startX = 0;
    double startY = 0;
    cairo_get_current_point(context, &startX, &startY);
    const Vector toStart{startX - corner.x, startY - corner.y};
    const Vector toEnd{end.x - corner.x, end.y - corner.y};
    const double startLength = length(toStart);
    const double endLength = length(toEnd);
    // The sign of the cross product tells which way the path turns at the corner. Near zero means
    // the three points are collinear and no arc fits.
    const double cross = toStart.x * toEnd.y - toStart.y * toEnd.x;
    if (radius <= 0 || startLength == 0 || endLength == 0 || std::abs(cross) < 1e-12) {
        cairo_line_to(context, corner.x, corner.y);
        return;
    }
    const Vector u{toStart.x / startLength, toStart.y / startLength};
    const Vector v{toEnd.x / endLength, toEnd.y / endLength};
    // The interior angle between the two legs. Clamping the dot product keeps acos from getting a
    // value just outside [-1, 1] through rounding. A right-angle corner gives π/2.
    const double angle = std::acos(std::clamp(u.x * v.x + u.y * v.y, -1.0, 1.0));
    // The distance from the corner to each tangent point along its leg: a right angle with radius
    // 10 gives 10 / tan(π/4) = 10.
    const double tangentDistance = radius / std::tan(angle / 2);
    const Vector bisector{u.x + v.x, u.y + v.y};
    const double bisectorLength = length(bisector);
    // The centre lies on the bisector, radius / sin(angle/2) from the corner. For the right angle
    // above that is 10 / sin(π/4) ≈ 14.14, which is 10 along each axis.
    const double centerDistance = radius / std::sin(angle / 2);
    const Point center{corner.x + bisector.x / bisectorLength * centerDistance,
                       corner.y + bisector.y / bisectorLength * centerDistance};
    const Point first{corner.x + u.x * tangentDistance, corner.y + u.y * tangentDistance};
    const Point second{corner.x + v.x * tangentDistance, corner.y + v.y * tangentDistance};
    // Cairo itself adds a line from the current point to the arc's start, which gives the leading
    // line to the first tangent point.
    const double startAngle = std::atan2(first.y - center.y, first.x - center.x);
    const double endAngle = std::atan2(second.y - center.y, second.x - center.x);
    // Turning right on screen (y grows downwards) is a clockwise arc.
    if (cross < 0) {
        cairo_arc(context, center.x, center.y, radius, startAngle, endAngle);
    } else {
        cairo_arc_negative(context, center.x, center.y, radius, startAngle, endAngle);
    }
}

} // namespace

void setSourceColor(cairo_t* context, const Color& color, const TraitCollection& traits) {
    double red = 0, green = 0, blue = 0, alpha = 0;
    color.resolved(traits).getRed(red, green, blue, alpha);
    cairo_set_source_rgba(context, red, green, blue, alpha);
}

bool isInvisible(const Color& color, const TraitCollection& traits) {
    // Only alpha decides this: a colour of any hue with zero or negative alpha counts as
    // invisible.
    return color.resolved(traits).alphaComponent() <= 0;
}

void appendPath(cairo_t* context, const Path& path) {
    for (const auto& element : path.elements()) {
        switch (element.type) {
        case Path::ElementType::moveTo:
            cairo_move_to(context, element.point.x, element.point.y);
            break;
        case Path::ElementType::lineTo:
            cairo_line_to(context, element.point.x, element.point.y);
            break;
        case Path::ElementType::quadCurveTo: {
            // The quadratic starts at the current point; when there is none, the control point
            // stands in as the start.
            double x = element.control1.x, y = element.control1.y;
            if (cairo_has_current_point(context)) {
                cairo_get_current_point(context, &x, &y);
            }
            // The cubic with the same shape as the quadratic.
            const Point q = element.control1;
            const Point p = element.point;
            // Each cubic control lies two thirds of the way from an end point toward the
            // quadratic's control. From (0,0) with control (3,3) to (6,0), the controls are (2,2)
            // and (4,2).
            cairo_curve_to(context, x + 2.0 / 3 * (q.x - x), y + 2.0 / 3 * (q.y - y),
                           p.x + 2.0 / 3 * (q.x - p.x), p.y + 2.0 / 3 * (q.y - p.y), p.x, p.y);
            break;
        }
        case Path::ElementType::curveTo:
            cairo_curve_to(context, element.control1.x, element.control1.y, element.control2.x,
                           element.control2.y, element.point.x, element.point.y);
            break;
        case Path::ElementType::arc:
            // Cairo's angles grow clockwise on screen, as the platform's clockwise arcs do.
            if (element.clockwise) {
                cairo_arc(context, element.center.x, element.center.y, element.radius, element.startAngle,
                          element.endAngle);
            } else {
                cairo_arc_negative(context, element.center.x, element.center.y, element.radius,
                                   element.startAngle, element.endAngle);
            }
            break;
        case Path::ElementType::arcTangent:
            // control1 is the corner and control2 is the end of the second leg.
            appendArcTangent(context, element.control1, element.control2, element.radius);
            break;
        case Path::ElementType::close:
            cairo_close_path(context);
            break;
        }
    }
}

void appendRoundedRect(cairo_t* context, const Rect& rect, double radius) {
    const Rect r = rect.standardized();
    // The radius is held to between 0 and half the shorter side: a 40×10 rect with radius 8 gets
    // 5, so the rounded ends meet without overlapping.
    const double clamped = std::clamp(radius, 0.0, std::min(r.width(), r.height()) / 2);
    // A zero or negative radius, or an empty rect, falls back to a plain rectangle.
    if (clamped <= 0) {
        cairo_rectangle(context, r.x(), r.y(), r.width(), r.height());
        return;
    }
    appendPath(context, Path::roundedRect(r, clamped));
}

cairo_line_cap_t cairoLineCap(LineCap cap) {
    switch (cap) {
    case LineCap::round:
        return CAIRO_LINE_CAP_ROUND;
    case LineCap::square:
        return CAIRO_LINE_CAP_SQUARE;
    case LineCap::butt:
        break;
    }
    // butt, and any value outside the listed cases, both map to Cairo's butt cap.
    return CAIRO_LINE_CAP_BUTT;
}

void addColorStops(cairo_pattern_t* pattern, const std::vector<Color>& colors,
                   const std::vector<double>& locations, const TraitCollection& traits) {
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // A colour with no matching location is placed evenly by its index. Three colours and no
        // locations give 0, 0.5 and 1, and a single colour sits at 0.
        const double offset = i < locations.size()
                                  ? locations[i]
                                  : (colors.size() == 1 ? 0.0 : static_cast<double>(i) / (colors.size() - 1));
        double red = 0, green = 0, blue = 0, alpha = 0;
        colors[i].resolved(traits).getRed(red, green, blue, alpha);
        // Cairo's stop offsets run from 0 to 1, so given locations outside that range are pulled
        // to its ends.
        cairo_pattern_add_color_stop_rgba(pattern, std::clamp(offset, 0.0, 1.0), red, green, blue, alpha);
    }
}

cairo_rectangle_int_t deviceBox(cairo_t* context, const Rect& rect) {
    const Rect r = rect.standardized();
    // All four corners are mapped because a rotation or skew can put any of them at an extreme.
    const double xs[] = {r.minX(), r.maxX(), r.minX(), r.maxX()};
    const double ys[] = {r.minY(), r.minY(), r.maxY(), r.maxY()};
    double left = 0, top = 0, right = 0, bottom = 0;
    for (int i = 0; i < 4; ++i) {
        double x = xs[i], y = ys[i];
        cairo_user_to_device(context, &x, &y);
        left = i == 0 ? x : std::min(left, x);
        right = i == 0 ? x : std::max(right, x);
        top = i == 0 ? y : std::min(top, y);
        bottom = i == 0 ? y : std::max(bottom, y);
    }
    // Near edges are floored and far edges ceiled so the box covers every pixel it partly touches:
    // left 1.2 and right 3.5 give x 1 and width 3.
    const int x0 = static_cast<int>(std::floor(left));
    const int y0 = static_cast<int>(std::floor(top));
    return {x0, y0, static_cast<int>(std::ceil(right)) - x0, static_cast<int>(std::ceil(bottom)) - y0};
}

} // namespace ui::inline quelvarin_platform::render
