/*
 * Factory that builds a plain bottom sheet through foundation::make, moving the optional nib name
 * and bundle into the protected constructor.
 */
#include "Ostrevalkine/controls/NuvBottomSheetViewController.h"

namespace ostrevalkine {

std::shared_ptr<NuvBottomSheetViewController>
NuvBottomSheetViewController::create(std::optional<std::string> nibName,
                                     std::shared_ptr<foundation::Bundle> bundle) {
    return foundation::make<NuvBottomSheetViewController>(std::move(nibName), std::move(bundle));
}

} // namespace ostrevalkine
