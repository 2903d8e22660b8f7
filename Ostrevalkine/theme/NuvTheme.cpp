/*
 * Turns a light/dark pair into a dynamic colour chosen by interface style.
 */
#include "Ostrevalkine/theme/NuvTheme.h"

namespace ostrevalkine {

ui::Color NuvTheme::wrappedValue() const {
    // Captures copies of both colours, so the closure does not depend on this object living.
    return ui::Color::dynamic([light = light, dark = dark](const ui::TraitCollection& traits) {
        return themedColor(traits, light, dark);
    });
}

ui::Color NuvTheme::themedColor(const ui::TraitCollection& traits, const ui::Color& light,
                                const ui::Color& dark) {
    return traits.userInterfaceStyle == ui::UserInterfaceStyle::dark ? dark : light;
}

} // namespace ostrevalkine
