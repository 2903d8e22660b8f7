#include "Ostrevalkine/controls/NuvInputFieldFontConfig.h"

#include "Ostrevalkine/theme/CustomFont.h"

namespace ostrevalkine {

NuvInputFieldFontConfig::NuvInputFieldFontConfig()
    : titleFont(customFont(regularFontName, FontSize::x13))
    , placeHolderFont(customFont(regularFontName, FontSize::x17))
    , valueTextFont(customFont(regularFontName, FontSize::x17))
    , errorFont(customFont(regularFontName, FontSize::x10)) {}

} // namespace ostrevalkine
