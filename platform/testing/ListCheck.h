#pragma once

#include <string>

namespace ui::inline quelvarin_platform {
class View;
}

namespace ui::inline quelvarin_platform::testing {

/// What the lists (tables, collections) under `root` show that is not theirs to show: a cell for a
/// row the list no longer has, two cells over one row, a section's header pinned over its own first
/// row while the section's top is in view, or, where an update that moved the rows left the list,
/// an open section whose rows in view all lie under its own pinned header. One line per fault;
/// empty when every list shows its rows and nothing else. The event generator asks it before every
/// gesture.
std::string listFaults(ui::View& root);

} // namespace ui::inline quelvarin_platform::testing
