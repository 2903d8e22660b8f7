#include "ui/view/ScrollViewMotion.h"

#include <algorithm>
#include <cmath>

namespace ui::inline quelvarin_platform {

namespace {

/// How strongly a pull past the edge is damped (the platform's feel).
constexpr double rubberBandCoefficient = 0.55;
/// Closer to the edge than this, a spring at rest snaps onto it.
constexpr double restingDistance = 0.5;

} // namespace

double ScrollViewMotion::rubberBand(double offset, double minimum, double maximum, double dimension) {
    maximum = std::max(minimum, maximum);
    if (offset >= minimum && offset <= maximum) {
        return offset;
    }
    const double edge = offset < minimum ? minimum : maximum;
    const double beyond = std::abs(offset - edge);
    if (dimension <= 0) {
        return edge;
    }
    const double shown = (1 - 1 / (beyond * rubberBandCoefficient / dimension + 1)) * dimension;
    return offset < minimum ? edge - shown : edge + shown;
}

bool ScrollViewMotion::advance(Axis& axis, double minimum, double maximum, double seconds, double rate,
                               bool bounces) {
    maximum = std::max(minimum, maximum);
    // Millisecond steps: the rate is defined per millisecond and the spring stays stable.
    const int steps = std::max(1, static_cast<int>(std::lround(seconds * 1000)));
    const double dt = seconds / steps;
    const double friction = std::pow(rate, dt * 1000);
    for (int i = 0; i < steps; ++i) {
        const bool outside = axis.offset < minimum || axis.offset > maximum;
        if (outside && !bounces) {
            axis.offset = std::clamp(axis.offset, minimum, maximum);
            axis.velocity = 0;
            return false;
        }
        if (outside) {
            const double edge = axis.offset < minimum ? minimum : maximum;
            const double displacement = axis.offset - edge;
            const double acceleration =
                -springStiffness * springStiffness * displacement - 2 * springStiffness * axis.velocity;
            axis.velocity += acceleration * dt;
            axis.offset += axis.velocity * dt;
            // A critically damped spring never crosses the edge: landing past it means arriving.
            if ((displacement > 0) != (axis.offset - edge > 0) ||
                (std::abs(axis.offset - edge) < restingDistance && std::abs(axis.velocity) < restingSpeed)) {
                axis.offset = edge;
                axis.velocity = 0;
                return false;
            }
            continue;
        }
        axis.velocity *= friction;
        axis.offset += axis.velocity * dt;
        if (std::abs(axis.velocity) < restingSpeed && axis.offset >= minimum && axis.offset <= maximum) {
            axis.velocity = 0;
            return false;
        }
    }
    return true;
}

} // namespace ui::inline quelvarin_platform
