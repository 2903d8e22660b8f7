#pragma once

#include "Ostrevalkine/controls/NuvInputFieldColorConfig.h"
#include "Ostrevalkine/controls/NuvInputFieldFontConfig.h"
#include "Ostrevalkine/controls/NuvInputFieldStyle.h"

#include <optional>
#include <string>

namespace ostrevalkine {

/// What a caller hands to `NuvInputField::Nuvsetup`: texts, style, fonts and colours.
class NuvInputFieldConfig {
public:
    /// Without a title the placeholder is also the floating title; without a font or colour set
    /// the defaults apply.
    NuvInputFieldConfig(std::optional<std::string> title, std::string placeholder,
                        NuvInputFieldStyle fieldStyle,
                        std::optional<NuvInputFieldFontConfig> fieldFonts = std::nullopt,
                        std::optional<NuvInputFieldColorConfig> fieldColors = std::nullopt);

    /// The floating title.
    const std::optional<std::string>& titleText() const { return titleText_; }
    const std::string& placeholderText() const { return placeholderText_; }
    NuvInputFieldStyle fieldStyle() const { return fieldStyle_; }
    const NuvInputFieldFontConfig& fieldFonts() const { return fieldFonts_; }
    const NuvInputFieldColorConfig& fieldColors() const { return fieldColors_; }

private:
    std::optional<std::string> titleText_;
    std::string placeholderText_;
    NuvInputFieldStyle fieldStyle_;
    NuvInputFieldFontConfig fieldFonts_;
    NuvInputFieldColorConfig fieldColors_;
};

} // namespace ostrevalkine
