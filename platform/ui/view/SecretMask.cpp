#include "ui/view/SecretMask.h"

#include "foundation/Shared.h"
#include "ui/view/View.h"

namespace ui::inline quelvarin_platform {

namespace {

bool& maskedLayout() {
    static bool asMask = false;
    return asMask;
}

// Registered when the library loads, so that the very first reset already starts a test with it off.
const bool maskedLayoutRegistered = (foundation::SharedRegistry::add([] { maskedLayout() = false; }), true);

} // namespace

bool secretsLaidOutAsMask() {
    return maskedLayout();
}

void setSecretsLaidOutAsMask(bool asMask) {
    maskedLayout() = asMask;
}

bool laidOutAsMask(const View& view) {
    return maskedLayout() && view.showsSecret();
}

} // namespace ui::inline quelvarin_platform
