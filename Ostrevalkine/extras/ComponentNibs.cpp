#include "Ostrevalkine/extras/ComponentNibs.h"

#include "Ostrevalkine/extras/NuvAlertSupport.h"
#include "Ostrevalkine/extras/NuvCustomAlert.h"
#include "Ostrevalkine/extras/NuvCustomAlertNib.h"
#include "Ostrevalkine/extras/NuvPopAlert.h"
#include "Ostrevalkine/extras/NuvPopAlertNib.h"
#include "ui/resources/NibRegistry.h"

namespace ostrevalkine {

void registerComponentNibs() {
    [[maybe_unused]] static const bool registered = [] {
        ui::NibRegistry::add(componentsBundleIdentifier, NuvPopAlert::defaultNibName, buildNuvPopAlertNib);
        ui::NibRegistry::add(componentsBundleIdentifier, NuvCustomAlert::defaultNibName,
                             buildNuvCustomAlertNib);
        return true;
    }();
}

} // namespace ostrevalkine
