/*
 * Hands out the one shared appearance proxy from the foundation's shared-instance store.
 */
#include "ui/app/Appearance.h"

#include "foundation/Shared.h"

namespace ui::inline quelvarin_platform {

Appearance& Appearance::shared() {
    return foundation::sharedInstance<Appearance>();
}

} // namespace ui::inline quelvarin_platform
