#pragma once

#include "ui/geometry/Size.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/Font.h"
#include "ui/graphics/Image.h"

#include <memory>
#include <optional>

namespace hud::inline quelvarin_platform {

/// How the overlay covers the window around its box.
enum class MaskType {
    /// Nothing is covered: touches reach the views behind.
    none,
    /// A transparent cover that takes every touch.
    clear,
    /// A dimming black cover that takes every touch.
    black,
    /// A cover in `OverlayStyle::maskColor` that takes every touch.
    custom,
};

/// Which colours the box uses: light and dark are fixed pairs, custom takes the style's own.
enum class DisplayStyle { light, dark, custom };

/// The overlay's look. Process-wide: it stays in force for every later show until it is set again.
struct OverlayStyle {
    MaskType maskType = MaskType::none;
    DisplayStyle displayStyle = DisplayStyle::light;
    /// The box colour of the custom display style.
    ui::Color backgroundColor = ui::Color::white();
    /// The spinner and title colour of the custom display style.
    ui::Color foregroundColor = ui::Color::black();
    /// The cover colour of the custom mask.
    ui::Color maskColor = ui::Color::white(0, 0.4);
    /// Shown above the spinner; none by default.
    std::shared_ptr<ui::Image> logoImage;
    /// The size the logo is shown at, whatever the image's own size.
    ui::Size logoSize{28, 28};
    ui::Font titleFont = ui::Font::systemFont(15);

    /// The box colour the display style gives.
    ui::Color effectiveBackgroundColor() const;
    /// The spinner and title colour the display style gives.
    ui::Color effectiveForegroundColor() const;
    /// The cover's colour (none for `MaskType::none`).
    std::optional<ui::Color> effectiveMaskColor() const;
    /// Whether the cover takes the touches of what it covers.
    bool blocksTouches() const { return maskType != MaskType::none; }
};

} // namespace hud::inline quelvarin_platform
