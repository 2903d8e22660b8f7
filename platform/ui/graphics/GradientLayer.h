#pragma once

#include "ui/graphics/Layer.h"

#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

/// A layer filled with a colour gradient. Points are in the unit square of the layer's bounds.
class GradientLayer : public Layer {
    FOUNDATION_OBJECT(GradientLayer)
public:
    enum class Type { axial, radial };

    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors) { colors_ = std::move(colors); }
    /// Stop positions 0…1; absent spreads the colours evenly.
    const std::optional<std::vector<double>>& locations() const { return locations_; }
    void setLocations(std::optional<std::vector<double>> locations) { locations_ = std::move(locations); }
    Point startPoint() const { return startPoint_; }
    void setStartPoint(Point point) { startPoint_ = point; }
    Point endPoint() const { return endPoint_; }
    void setEndPoint(Point point) { endPoint_ = point; }
    Type type() const { return type_; }
    void setType(Type type) { type_ = type; }
    /// True when the gradient can be drawn: two or more colours, and locations (when given) one
    /// per colour.
    bool isDrawable() const;

protected:
    GradientLayer() = default;

private:
    std::vector<Color> colors_;
    std::optional<std::vector<double>> locations_;
    Point startPoint_{0.5, 0};
    Point endPoint_{0.5, 1};
    Type type_ = Type::axial;
};

} // namespace ui::inline quelvarin_platform
