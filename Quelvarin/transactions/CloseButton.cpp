#include "Quelvarin/transactions/CloseButton.h"

#include "ui/graphics/GraphicsContext.h"
#include "ui/graphics/Path.h"

namespace quelvarin {

CloseButton::CloseButton(const ui::Rect& frame)
    : ui::Button(frame) {}

void CloseButton::draw(const ui::Rect& rect) {
    ui::Path path;
    path.lineWidth = lineWidth;
    path.lineCapStyle = ui::LineCap::round;
    const double x = (rect.width() - iconSize) * 0.5;
    const double y = (rect.height() - iconSize) * 0.5;
    path.moveTo({x, y});
    path.addLineTo({x + iconSize, y + iconSize});
    path.moveTo({x + iconSize, y});
    path.addLineTo({x, y + iconSize});
    if (const auto context = ui::GraphicsContext::current()) {
        context->setStrokeColor(lineColor);
    }
    path.stroke();
}

} // namespace quelvarin
