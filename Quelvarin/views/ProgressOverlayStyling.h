#pragma once

#include "dispatch/RequiresCpp20.h"

namespace quelvarin {

/// The product's look of the progress overlay, process-wide until set again: a black mask, a box in
/// the theme colour with white spinner and title, the host's `brandLogoImage` at 35 × 35 points and
/// a 12-point system font. Start-up and the first screens apply it.
void styleProgressOverlay();

} // namespace quelvarin
