/*
 * Returns the process-wide screen object from the shared-instance store.
 */
#include "ui/app/Screen.h"

#include "foundation/Shared.h"

namespace ui::inline quelvarin_platform {

Screen& Screen::main() {
    return foundation::sharedInstance<Screen>();
}

} // namespace ui::inline quelvarin_platform
