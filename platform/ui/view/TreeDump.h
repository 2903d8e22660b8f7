#pragma once

#include "ui/view/View.h"

#include <memory>
#include <string>

namespace ui::inline quelvarin_platform {

/// One deterministic line per view, children indented by two spaces under their parent:
///   Type #identifier tag=N frame=(x y; w h) hidden alpha=0.5 text="…" bg=#RRGGBBAA [extra attributes]
/// A text and an identifier are written with `foundation::printableText`: whatever they hold, a
/// view stays one line, its text one attribute, and nothing in them reaches a terminal as a control.
/// Only what differs from a plain visible view is shown (no "hidden" when visible, no alpha at 1).
/// Colours are resolved against the view's traits. The text of a view that holds a secret is
/// written as "<secret>", so a dump may go to a console or a log.
std::string dumpTree(const std::shared_ptr<View>& view);

} // namespace ui::inline quelvarin_platform
