#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// What a list row shows in its trailing part.
enum class NuvSecondayContentType { texts, icon, button, toggle, radio, checkBox };

} // namespace ostrevalkine
