#include "ui/app/Screen.h"

#include "foundation/Shared.h"

namespace ui {

Screen& Screen::main() {
    return foundation::sharedInstance<Screen>();
}

} // namespace ui
