#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// How strongly a constraint wants to hold, from 1 to 1000. `required` (1000) constraints must
/// hold; any lower priority is optional and gives way to every higher one (see ConstraintSolver
/// for how priorities weigh against each other). Plain numbers convert both ways, so
/// `defaultLow + 1` reads as on the platform.
struct LayoutPriority {
    float value = 1000;

    constexpr LayoutPriority() = default;
    constexpr LayoutPriority(
        float priority) // NOLINT(google-explicit-constructor): numbers read as priorities
        : value(priority) {}
    constexpr operator float() const { return value; } // NOLINT(google-explicit-constructor)
    constexpr bool isRequired() const { return value >= 1000; }

    static const LayoutPriority required;
    static const LayoutPriority defaultHigh;
    static const LayoutPriority defaultLow;
    /// What `View::systemLayoutSizeFitting` pulls the fitted size with: weaker than any content
    /// hugging, so a view settles at the size its content asks for.
    static const LayoutPriority fittingSizeLevel;
};

inline constexpr LayoutPriority LayoutPriority::required{1000};
inline constexpr LayoutPriority LayoutPriority::defaultHigh{750};
inline constexpr LayoutPriority LayoutPriority::defaultLow{250};
inline constexpr LayoutPriority LayoutPriority::fittingSizeLevel{50};

} // namespace ui::inline quelvarin_platform
