#pragma once

#include "Quelvarin/views/DisplayType.h"
#include "ui/graphics/Color.h"
#include "ui/text/TextField.h"

#include <memory>

namespace ui::inline quelvarin_platform {
class Path;
class ShapeLayer;
} // namespace ui::inline quelvarin_platform

namespace quelvarin {

/// One box of an `OTPFieldView`: a single-entry text field with its own outline.
class OTPTextField : public ui::TextField {
    FOUNDATION_OBJECT(OTPTextField)
public:
    /// Layer border colour (circle, rounded square, square) or shape stroke (diamond, bottom line).
    ui::Color otpBorderColor = ui::Color::black();
    /// Layer border width or shape line width.
    double otpBorderWidth = 2;
    /// The drawn outline of the diamond and bottom-line shapes; null for the others.
    std::shared_ptr<ui::ShapeLayer> shapeLayer;

    /// Gives the box its shape from its current bounds, background and border settings.
    void applyDisplayType(DisplayType type);
    /// Fill and outline in one go: the shape layer's for drawn shapes, else background and border.
    void paint(DisplayType type, std::optional<ui::Color> fill, std::optional<ui::Color> outline);

    /// The platform's backward deletion; in an empty box the text delegate is then told of an empty
    /// change at 0, so that the backspace reaches the field.
    void deleteBackward() override;

protected:
    OTPTextField() = default;
    explicit OTPTextField(const ui::Rect& frame)
        : ui::TextField(frame) {}

private:
    void addDiamondShape();
    void addBottomLine();
    std::shared_ptr<ui::ShapeLayer> outlineLayer(const ui::Path& path) const;
};

} // namespace quelvarin
