#include "ui/app/Appearance.h"

#include "foundation/Shared.h"

namespace ui {

Appearance& Appearance::shared() {
    return foundation::sharedInstance<Appearance>();
}

} // namespace ui
