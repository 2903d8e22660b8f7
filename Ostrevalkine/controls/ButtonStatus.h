#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// A button's state as a value; offered with the button for callers, not read by it.
enum class ButtonStatus { enable, disable };

} // namespace ostrevalkine
