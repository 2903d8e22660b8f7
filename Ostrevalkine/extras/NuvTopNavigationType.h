#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// What the top navigation bar shows at its right.
enum class NuvTopNavigationType {
    /// A name and a small picture.
    withProfile,
    /// A search button and an add button.
    withSearchAndAdd,
};

} // namespace ostrevalkine
