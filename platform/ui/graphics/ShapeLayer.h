/*
 * Declares a layer that carries an optional path and the fill, stroke, width, dash and cap
 * settings it is drawn with. All of these are plain stored fields that the renderer and tests read
 * back; tree and masking behaviour come unchanged from Layer.
 */
#pragma once

#include "ui/graphics/Layer.h"

#include <optional>
#include <vector>

namespace ui::inline quelvarin_platform {

/// A layer that draws a path: filled (black by default), stroked when it has a stroke colour.
class ShapeLayer : public Layer {
    FOUNDATION_OBJECT(ShapeLayer)
public:
    const std::optional<Path>& path() const { return path_; }
    void setPath(std::optional<Path> path) { path_ = std::move(path); }
    std::optional<Color> fillColor() const { return fillColor_; }
    void setFillColor(std::optional<Color> color) { fillColor_ = std::move(color); }
    std::optional<Color> strokeColor() const { return strokeColor_; }
    void setStrokeColor(std::optional<Color> color) { strokeColor_ = std::move(color); }
    double lineWidth() const { return lineWidth_; }
    void setLineWidth(double width) { lineWidth_ = width; }
    const std::vector<double>& lineDashPattern() const { return lineDashPattern_; }
    void setLineDashPattern(std::vector<double> pattern) { lineDashPattern_ = std::move(pattern); }
    LineCap lineCap() const { return lineCap_; }
    void setLineCap(LineCap cap) { lineCap_ = cap; }

protected:
    // Protected, so outside code cannot construct it directly.
    ShapeLayer() = default;

private:
    std::optional<Path> path_;
    // Fill defaults to black; setting nullopt leaves the path unfilled.
    std::optional<Color> fillColor_ = Color::black();
    // No stroke colour by default, so nothing is stroked until one is set.
    std::optional<Color> strokeColor_;
    // Stroke width in points, used together with strokeColor.
    double lineWidth_ = 1;
    std::vector<double> lineDashPattern_;
    // Ends of stroked lines default to butt.
    LineCap lineCap_ = LineCap::butt;
};

} // namespace ui::inline quelvarin_platform
