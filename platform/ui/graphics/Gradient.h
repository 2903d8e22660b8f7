#pragma once

#include "ui/graphics/Color.h"

#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

/// Colours at stop locations, for drawing gradients into a graphics context.
class Gradient {
public:
    Gradient() = default;
    /// A gradient of `colors` at `locations` (0…1, one per colour; empty spreads them evenly).
    /// Nothing when there are no colours or the locations do not match the colours.
    static std::optional<Gradient> make(std::vector<Color> colors, std::vector<double> locations = {});

    const std::vector<Color>& colors() const { return colors_; }
    const std::vector<double>& locations() const { return locations_; }
    bool operator==(const Gradient&) const = default;

private:
    std::vector<Color> colors_;
    std::vector<double> locations_;
};

} // namespace ui::inline quelvarin_platform
