#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// The physics of scrolling, one axis at a time, in content-offset points and seconds: how far the
/// content follows a finger pulling it past an edge, and how it glides after the finger lets go
/// (friction while inside the content, a critically damped spring back to the edge outside it).
class ScrollViewMotion {
public:
    /// The share of its speed the content keeps per millisecond of gliding.
    static constexpr double normalDecelerationRate = 0.998;
    static constexpr double fastDecelerationRate = 0.99;
    /// Below this speed (points per second) the content comes to rest.
    static constexpr double restingSpeed = 10;
    /// The spring's natural frequency (per second): back at the edge in about half a second.
    static constexpr double springStiffness = 12;

    /// One axis on its way: where the content is and how fast it goes (points per second).
    struct Axis {
        double offset = 0;
        double velocity = 0;
    };

    /// Where the content shows when a finger has taken it to `offset`: within [minimum, maximum]
    /// exactly there; past an edge, less and less far the further it is pulled (never more than
    /// `dimension`, the viewport's length on the axis).
    static double rubberBand(double offset, double minimum, double maximum, double dimension);
    /// Moves `axis` on by `seconds`; true while it still moves. Without `bounces` the content stops
    /// at the edge it reaches. An axis that comes to rest outside the content sits on the edge.
    static bool advance(Axis& axis, double minimum, double maximum, double seconds, double rate,
                        bool bounces);
};

} // namespace ui::inline quelvarin_platform
