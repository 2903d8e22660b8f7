#pragma once

#include "ui/graphics/Color.h"
#include "ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace ostrevalkine {

/// Runs a control's user callback when one is set. The sender stays alive and the closure is
/// copied while it runs, so a callback may release its control or replace itself safely.
template <class Sender, class... Params, class... Args>
void fireClosure(const std::function<void(Params...)>& closure, const std::shared_ptr<Sender>& sender,
                 Args&&... args) {
    if (!closure) {
        return;
    }
    const auto keepAlive = sender;
    const auto running = closure;
    running(std::forward<Args>(args)...);
}

/// A colour as a layer keeps it: fixed, resolved against `view`'s traits (which is why controls
/// paint their layers again when the interface style changes). None stays none.
inline std::optional<ui::Color> layerColor(const ui::View& view, const std::optional<ui::Color>& color) {
    return color ? std::optional(color->resolved(view.traitCollection())) : std::nullopt;
}

/// True when a trait change may resolve colours differently (always after no previous traits).
inline bool colorAppearanceChanged(const ui::View& view, const std::optional<ui::TraitCollection>& previous) {
    return !previous || view.traitCollection().hasDifferentColorAppearance(*previous);
}

} // namespace ostrevalkine
