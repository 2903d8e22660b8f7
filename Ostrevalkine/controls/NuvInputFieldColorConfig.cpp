#include "Ostrevalkine/controls/NuvInputFieldColorConfig.h"

#include "Ostrevalkine/theme/NuvPalette.h"

namespace ostrevalkine {

NuvInputFieldColorConfig::NuvInputFieldColorConfig()
    : title(NuvPalette::DavysGrey66())
    , placeholder(NuvPalette::secondaryInactive())
    , valueText(NuvPalette::primaryActive())
    , defaultBorder(ui::Color::lightGray())
    , activeBorder(NuvPalette::primaryActive())
    , successState(NuvPalette::GreenPigment100())
    , failureState(NuvPalette::PrincetonOrange100())
    , disabledState(NuvPalette::formDisableFilled()) {}

} // namespace ostrevalkine
