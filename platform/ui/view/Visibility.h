#pragma once

#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

/// True when the user could see the view: it and every ancestor are shown (not hidden, alpha at
/// least 0.01) and it is in a window.
bool isEffectivelyVisible(const View& view);

} // namespace ui::inline quelvarin_platform
