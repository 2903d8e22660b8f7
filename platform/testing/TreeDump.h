#pragma once

#include "ui/view/TreeDump.h"

namespace ui::inline quelvarin_platform::testing {

/// The toolkit's view-tree dump (ui/view/TreeDump.h; the demo host prints it too): one
/// deterministic line per view with its type, identifier, frame, state, text and colours, secrets
/// written as "<secret>".
using ui::dumpTree;

} // namespace ui::inline quelvarin_platform::testing
