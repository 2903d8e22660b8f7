#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {
class Button;
}

// The product's two ways of dressing a plain button. Both read the theme colour again on every call
// and set every property they name, so calling one twice gives the same result.

namespace quelvarin {

/// `setPrimaryButtonStyle()`: filled in the theme colour, white title in "SFProDisplay-Regular" 18
/// (the 16-point system font when it is missing), corners 10, insets 10 left and right; with
/// `withShadow`, a "#A7A7A7" shadow 5 points down.
void setPrimaryButtonStyle(ui::Button& button, bool withShadow = false);

/// `setSecondaryButtonStyle()`: outlined in "#422A78" (1 point), title in the theme colour, the
/// same font, corners and insets; the background stays as it was.
void setSecondaryButtonStyle(ui::Button& button);

} // namespace quelvarin
