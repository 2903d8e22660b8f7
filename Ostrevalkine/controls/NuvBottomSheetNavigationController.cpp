/*
 * Factory that builds an empty navigation-stack sheet through foundation::make, moving the
 * optional nib name and bundle into the protected constructor.
 */
#include "Ostrevalkine/controls/NuvBottomSheetNavigationController.h"

namespace ostrevalkine {

std::shared_ptr<NuvBottomSheetNavigationController>
NuvBottomSheetNavigationController::create(std::optional<std::string> nibName,
                                           std::shared_ptr<foundation::Bundle> bundle) {
    return foundation::make<NuvBottomSheetNavigationController>(std::move(nibName), std::move(bundle));
}

} // namespace ostrevalkine
