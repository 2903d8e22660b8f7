#pragma once

#include "Ostrevalkine/extras/DisplayType.h"
#include "ui/graphics/Color.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/text/TextField.h"

#include <memory>
#include <optional>

namespace ui::inline quelvarin_platform {
class Path;
}

namespace ostrevalkine {

/// One box of an `OTPFieldView`: a text field that draws its own outline and reports every
/// backspace to the field view, also in an empty box.
class OTPTextField : public ui::TextField {
    FOUNDATION_OBJECT(OTPTextField)
public:
    /// Layer border colour (circle, rounded corners, square) or shape stroke (diamond, underline).
    ui::Color otpBorderColor = ui::Color::black();
    /// Layer border width or shape line width.
    double otpBorderWidth = 2;
    /// The drawn outline of the diamond and underline boxes; replaced when such a box is styled.
    std::shared_ptr<ui::ShapeLayer> shapeLayer = foundation::make<ui::ShapeLayer>();

    /// Shapes the box from its current bounds, background and outline settings.
    void applyDisplayType(DisplayType type);
    /// Fill and outline: the shape layer's for drawn outlines, else the background and layer border.
    void paint(DisplayType type, const std::optional<ui::Color>& fill,
               const std::optional<ui::Color>& outline);

    /// The platform's deletion, then an empty change at 0 for the delegate when the box was
    /// already empty, so that backspace walks back through the boxes.
    void deleteBackward() override;

protected:
    OTPTextField() = default;
    explicit OTPTextField(const ui::Rect& frame)
        : ui::TextField(frame) {}

private:
    void addDiamondShape();
    void addUnderline();
    /// A new outline layer on `path`, added to the box's layer.
    void installOutline(const ui::Path& path);
};

} // namespace ostrevalkine
