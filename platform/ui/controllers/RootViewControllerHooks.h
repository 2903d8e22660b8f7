#pragma once

#include "dispatch/RequiresCpp20.h"

namespace ui::inline quelvarin_platform {

/// Teaches windows how to show a root view controller (its view fills the window and gets the
/// appearance callbacks; replacing it hides the old one and ends what it presents). Idempotent;
/// every view controller calls it when created.
void installRootViewControllerHooks();

} // namespace ui::inline quelvarin_platform
