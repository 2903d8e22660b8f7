#pragma once

#include "ui/graphics/Color.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostrevalkine {

/// The library's colour from hex text: surrounding white space trimmed, upper-cased, one leading
/// "#" dropped, a text of one or two characters repeated three times, then exactly three (each
/// doubled) or six hexadecimal digits at `alpha`. Any other text gives fully transparent black.
ui::Color colorFromHex(std::string_view hex, double alpha);
/// The colour of the low 24 bits of `value` (0xRRGGBB) at `alpha`.
ui::Color colorFromHex(std::int64_t value, double alpha);

/// "#RRGGBB" (upper case, each component cut to a whole number, alpha left out) of the colour as it
/// shows now; nothing for a colour whose components are not finite.
std::optional<std::string> hexValue(const ui::Color& color);

} // namespace ostrevalkine
