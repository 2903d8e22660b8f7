#include "Ostrevalkine/controls/NuvInputFieldConfig.h"

namespace ostrevalkine {

// The default sets are built every time, given sets or not: building them is what first reads
// the palette colours they use.
NuvInputFieldConfig::NuvInputFieldConfig(std::optional<std::string> title, std::string placeholder,
                                         NuvInputFieldStyle fieldStyle,
                                         std::optional<NuvInputFieldFontConfig> fieldFonts,
                                         std::optional<NuvInputFieldColorConfig> fieldColors)
    : titleText_(title ? std::move(title) : placeholder)
    , placeholderText_(std::move(placeholder))
    , fieldStyle_(fieldStyle) {
    if (fieldFonts) {
        fieldFonts_ = std::move(*fieldFonts);
    }
    if (fieldColors) {
        fieldColors_ = std::move(*fieldColors);
    }
}

} // namespace ostrevalkine
