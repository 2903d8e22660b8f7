#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// The kind of a `NuvButton`: decides its corner radius and whether it has a border.
enum class ButtonTypes {
    /// Rounded corners (8 points), no border.
    primary,
    /// Rounded corners and a 1.5-point border in the border colours.
    secondary,
    /// Square corners, no border.
    none
};

} // namespace ostrevalkine
