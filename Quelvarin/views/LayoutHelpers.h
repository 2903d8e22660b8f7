#pragma once

#include "ui/geometry/EdgeInsets.h"
#include "ui/layout/LayoutConstraint.h"

#include <memory>
#include <vector>

namespace ui::inline quelvarin_platform {
class View;
}

// Small helpers for the product's constraint-built views.

namespace quelvarin {

/// Adds `view` to `container` for layout by constraints (no autoresizing constraints).
void addConstrained(ui::View& container, const std::shared_ptr<ui::View>& view);

/// Adds a pop-up (one-time password, generic alert) over `container`: its top and bottom on the
/// container's, the same width, centred.
void addOverlay(ui::View& container, const std::shared_ptr<ui::View>& overlay);

/// Constraints holding `view`'s four edges at `insets` inside `container` (inactive).
std::vector<std::shared_ptr<ui::LayoutConstraint>> edgesEqual(ui::View& view, ui::View& container,
                                                              const ui::EdgeInsets& insets = {});

/// The same constraint with its priority set, for a constraint that gives way when space is short.
std::shared_ptr<ui::LayoutConstraint> withPriority(std::shared_ptr<ui::LayoutConstraint> constraint,
                                                   float priority);

} // namespace quelvarin
