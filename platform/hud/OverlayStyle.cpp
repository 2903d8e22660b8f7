/*
 * Resolves the colours the overlay draws with. The light and dark display styles and the none,
 * clear and black masks give fixed values, and only the custom cases fall through to the colours
 * stored in the style.
 */
#include "hud/OverlayStyle.h"

namespace hud::inline quelvarin_platform {

ui::Color OverlayStyle::effectiveBackgroundColor() const {
    switch (displayStyle) {
    case DisplayStyle::light:
        return ui::Color::white();
    case DisplayStyle::dark:
        return ui::Color::black();
    case DisplayStyle::custom:
        break;
    }
    // Only the custom display style reaches here, so the caller's stored colour is the one used.
    return backgroundColor;
}

ui::Color OverlayStyle::effectiveForegroundColor() const {
    switch (displayStyle) {
    case DisplayStyle::light:
        return ui::Color::black();
    case DisplayStyle::dark:
        return ui::Color::white();
    case DisplayStyle::custom:
        break;
    }
    return foregroundColor;
}

std::optional<ui::Color> OverlayStyle::effectiveMaskColor() const {
    switch (maskType) {
    case MaskType::none:
        return std::nullopt;
    case MaskType::clear:
        return ui::Color::clear();
    case MaskType::black:
        return ui::Color::white(0, 0.4);
    case MaskType::custom:
        break;
    }
    return maskColor;
}

} // namespace hud::inline quelvarin_platform
