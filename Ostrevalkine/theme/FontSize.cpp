/*
 * Maps each FontSize case to its point size through one table, searched linearly in both
 * directions.
 */
#include "Ostrevalkine/theme/FontSize.h"

#include <array>
#include <utility>

namespace ostrevalkine {

namespace {
constexpr auto fontSizes = std::to_array<std::pair<FontSize, double>>({
    {FontSize::x10, 10},
    {FontSize::x11, 11},
    {FontSize::x12, 12},
    {FontSize::x13, 13},
    {FontSize::x14, 14},
    {FontSize::x15, 15},
    {FontSize::x16, 16},
    {FontSize::x17, 17},
    {FontSize::x18, 18},
    {FontSize::x20, 20},
    {FontSize::x22, 22},
    {FontSize::x25, 25},
    {FontSize::x28, 28},
    {FontSize::x34, 34},
});
} // namespace

double rawValue(FontSize size) {
    for (const auto& [value, points] : fontSizes) {
        if (value == size) {
            return points;
        }
    }
    // Only reachable for a value outside the listed cases, such as a cast integer.
    return 0;
}

std::optional<FontSize> fontSizeFromRawValue(double raw) {
    for (const auto& [value, points] : fontSizes) {
        // Exact double comparison: 20.0 finds x20, 20.5 finds nothing.
        if (points == raw) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace ostrevalkine
