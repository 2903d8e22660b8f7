/*
 * A single code box that draws its outline in one of two ways. For the circle and square types it
 * uses its layer's corner radius and border. For the diamond and bottom-line types it builds a
 * `ShapeLayer` from its bounds. `paint` chooses between the two, so callers can recolour a box
 * without knowing which outline it has. In an empty box, a backspace is also passed on to the text
 * delegate.
 */
#include "Quelvarin/views/OTPTextField.h"

#include "ui/graphics/Layer.h"
#include "ui/graphics/Path.h"
#include "ui/graphics/ShapeLayer.h"
#include "ui/text/TextFieldDelegate.h"

namespace quelvarin {

void OTPTextField::applyDisplayType(DisplayType type) {
    const double width = bounds().width();
    switch (type) {
    case DisplayType::circle:
    case DisplayType::roundedSquare:
    case DisplayType::square:
        // A circle uses half the width, so a box 60 wide gets radius 30. The rounded square uses 4
        // and the square uses 0.
        layer()->setCornerRadius(type == DisplayType::circle          ? width / 2
                                 : type == DisplayType::roundedSquare ? 4
                                                                      : 0);
        layer()->setBorderColor(otpBorderColor);
        layer()->setBorderWidth(otpBorderWidth);
        break;
    case DisplayType::diamond:
        // Both drawn shapes take their size from the bounds at this moment and are not rebuilt
        // afterwards.
        addDiamondShape();
        break;
    case DisplayType::bottomLine:
        addBottomLine();
        break;
    }
    setAutocorrectionType(ui::TextAutocorrectionType::no);
    setTextAlignment(ui::TextAlignment::center);
    // Marks the field as holding a one-time code, so the system may offer a received code.
    setTextContentType(ui::TextContentType::oneTimeCode);
}

void OTPTextField::paint(DisplayType type, std::optional<ui::Color> fill, std::optional<ui::Color> outline) {
    // When `drawsShape(type)` holds, the colours go to `shapeLayer`. If no shape layer was built,
    // nothing changes.
    if (drawsShape(type)) {
        if (shapeLayer) {
            shapeLayer->setFillColor(fill);
            shapeLayer->setStrokeColor(outline);
        }
        return;
    }
    setBackgroundColor(fill);
    layer()->setBorderColor(outline);
}

void OTPTextField::deleteBackward() {
    // A filled box already told its delegate about the deletion; telling it again would clear the
    // box before it as well, so one backspace would take two characters.
    const bool wasEmpty = text().empty();
    // The base deletion runs first; only then is the delegate told.
    ui::TextField::deleteBackward();
    if (const auto textDelegate = delegate(); textDelegate && wasEmpty) {
        // In an empty box, range {0, 0} with "" produces an empty result, which `OTPFieldView`
        // treats as a deletion.
        textDelegate->textFieldShouldChangeCharacters(*this, foundation::TextRange{0, 0}, "");
    }
}

void OTPTextField::addDiamondShape() {
    const ui::Size size = bounds().size;
    ui::Path path;
    // The diamond is drawn through the edge midpoints: for a 40×48 box, (20, 0), (40, 24), (20,
    // 48) and (0, 24).
    path.moveTo({size.width / 2, 0});
    path.addLineTo({size.width, size.height / 2});
    path.addLineTo({size.width / 2, size.height});
    path.addLineTo({0, size.height / 2});
    path.close();
    auto mask = foundation::make<ui::ShapeLayer>();
    mask->setPath(path);
    // The mask clips the whole box, background included, to the diamond.
    layer()->setMask(mask);
    shapeLayer = outlineLayer(path);
    layer()->addSublayer(shapeLayer);
}

void OTPTextField::addBottomLine() {
    const ui::Size size = bounds().size;
    ui::Path path;
    // Runs along the bottom edge from (0, h) to (w, h). Closing the path only adds the segment
    // back along the same line.
    path.moveTo({0, size.height});
    path.addLineTo({size.width, size.height});
    path.close();
    shapeLayer = outlineLayer(path);
    layer()->addSublayer(shapeLayer);
}

std::shared_ptr<ui::ShapeLayer> OTPTextField::outlineLayer(const ui::Path& path) const {
    auto shape = foundation::make<ui::ShapeLayer>();
    shape->setPath(path);
    shape->setLineWidth(otpBorderWidth);
    // The fill is the background colour at the moment the layer is built. The stroke uses
    // `otpBorderColor` at `otpBorderWidth`.
    shape->setFillColor(backgroundColor());
    shape->setStrokeColor(otpBorderColor);
    return shape;
}

} // namespace quelvarin
