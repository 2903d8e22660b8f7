#pragma once

#include "ui/geometry/Point.h"

#include <optional>
#include <string>

namespace ui::inline quelvarin_platform {

class View;

/// Where a finger lands to touch `view`, in window coordinates: the centre of the part of it on
/// screen, when the window's hit test there reaches it (or, for a view that takes no touches
/// itself, the ancestor that does). Nothing when it cannot be touched: not in a window, hidden or
/// transparent (itself or an ancestor), disabled, inside a view that takes no touches, off screen
/// or covered; `whyNot` then says which. Lays the window out first.
std::optional<Point> touchPoint(const View& view, std::string* whyNot = nullptr);

} // namespace ui::inline quelvarin_platform
