/*
 * Checks that the colours and locations match, and supplies evenly spaced locations when none are
 * given.
 */
#include "ui/graphics/Gradient.h"

namespace ui::inline quelvarin_platform {

std::optional<Gradient> Gradient::make(std::vector<Color> colors, std::vector<double> locations) {
    if (colors.empty() || (!locations.empty() && locations.size() != colors.size())) {
        return std::nullopt;
    }
    if (locations.empty()) {
        for (std::size_t i = 0; i < colors.size(); ++i) {
            // Three colours get 0, 0.5 and 1. A single colour sits at 0, which avoids dividing by
            // zero.
            locations.push_back(colors.size() == 1 ? 0.0 : static_cast<double>(i) / (colors.size() - 1));
        }
    }
    Gradient gradient;
    gradient.colors_ = std::move(colors);
    gradient.locations_ = std::move(locations);
    return gradient;
}

} // namespace ui::inline quelvarin_platform
