#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ostrevalkine {

/// The state a radio button shows once its images are set up.
enum class NuvRadioButtonSelectionState { selected, unSelected };

} // namespace ostrevalkine
