#pragma once

#include "ui/app/TraitCollection.h"
#include "ui/graphics/Color.h"

namespace ostrevalkine {

/// A light/dark pair of colours that follows the interface style.
struct NuvTheme {
    ui::Color light;
    ui::Color dark;

    /// A dynamic colour over the pair: it resolves by `themedColor` under whatever traits it is
    /// resolved with, so it follows later style changes.
    ui::Color wrappedValue() const;

    /// `dark` under the dark style; `light` under the light and the unspecified style.
    static ui::Color themedColor(const ui::TraitCollection& traits, const ui::Color& light,
                                 const ui::Color& dark);
};

} // namespace ostrevalkine
