#include "Quelvarin/views/ToastLabel.h"

namespace quelvarin {

ui::Rect ToastLabel::textRect(const ui::Rect& bounds, int numberOfLines) const {
    const ui::EdgeInsets outwards{-textInsets_.top, -textInsets_.left, -textInsets_.bottom,
                                  -textInsets_.right};
    return ui::Label::textRect(bounds.inset(textInsets_), numberOfLines).inset(outwards);
}

void ToastLabel::drawText(const ui::Rect& rect) {
    ui::Label::drawText(rect.inset(textInsets_));
}

} // namespace quelvarin
