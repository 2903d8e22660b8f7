#pragma once

#include "ui/graphics/Color.h"

#include <optional>
#include <string>
#include <string_view>

// The product's own reading of hex colour texts (the component library has a different, lenient
// reader; the two are not interchangeable).

namespace quelvarin {

/// The product's fallback colour text, used wherever a colour text gives no colour.
inline constexpr const char* defaultThemeColorHex = "#4C7DFF";

/// `UIColor.init(hex:)`: "#" then exactly six (RRGGBB, alpha 1) or eight (RRGGBBAA) characters read
/// as one hexadecimal number; nothing for any other text. The length counts the characters after
/// the "#", not the digits read, so "#12 34 56" gives nothing while "# 12345" reads 0x12345.
std::optional<ui::Color> colorFromHex(std::string_view hex);

/// The colour of `hex` at alpha 1.0, or of "#4C7DFF" when the text is absent or gives no colour.
ui::Color opaqueColorFromHex(const std::optional<std::string>& hex);

/// The theme colour: the entry object's `themeColorHexString` as `opaqueColorFromHex` reads it,
/// read again on every call so that each styling takes the host's current setting.
ui::Color themeColor();

} // namespace quelvarin
