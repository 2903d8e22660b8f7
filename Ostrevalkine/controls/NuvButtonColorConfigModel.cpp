/*
 * Creates colour sets whose every slot starts filled from the palette.
 */
#include "Ostrevalkine/controls/NuvButtonColorConfigModel.h"

#include "Ostrevalkine/theme/NuvPalette.h"

namespace ostrevalkine {

std::shared_ptr<NuvButtonColorConfigModel> NuvButtonColorConfigModel::create() {
    return foundation::make<NuvButtonColorConfigModel>();
}

// The backgrounds default to the palette background and every other slot, enabled or disabled, to
// primaryActive. A fresh set therefore looks the same in both states until its colours are
// changed.
NuvButtonColorConfigModel::NuvButtonColorConfigModel()
    : backgroundActive(NuvPalette::background())
    , backgroundInActive(NuvPalette::background())
    , borderActive(NuvPalette::primaryActive())
    , borderInActive(NuvPalette::primaryActive())
    , titleActive(NuvPalette::primaryActive())
    , titleInActive(NuvPalette::primaryActive())
    , primaryIconActive(NuvPalette::primaryActive())
    , primaryIconInActive(NuvPalette::primaryActive())
    , secondaryIconActive(NuvPalette::primaryActive())
    , secondaryIconInActive(NuvPalette::primaryActive()) {}

} // namespace ostrevalkine
