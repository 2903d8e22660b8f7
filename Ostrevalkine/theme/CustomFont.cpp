/*
 * Resolves a named font at the enum's point size, falling back to the system font.
 */
#include "Ostrevalkine/theme/CustomFont.h"

namespace ostrevalkine {

ui::Font customFont(const std::string& name, FontSize size) {
    const double points = rawValue(size);
    return ui::Font::named(name, points).value_or(ui::Font::systemFont(points));
}

} // namespace ostrevalkine
