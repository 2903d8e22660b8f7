#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// Which image a check box starts with.
enum class NuvCheckBoxSelectionState { selected, unSelected };

} // namespace ostrevalkine
