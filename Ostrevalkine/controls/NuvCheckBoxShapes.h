#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// A check box's built-in images and corner rounding: square with rounded corners, or a circle.
enum class NuvCheckBoxShapes { box, round };

} // namespace ostrevalkine
