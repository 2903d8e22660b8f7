#pragma once

#include "ui/controls/Button.h"

#include <memory>

namespace quelvarin {

class TagView;

/// The remove button of a tag chip: draws a cross centred in its bounds and knows its chip.
class CloseButton : public ui::Button {
    FOUNDATION_OBJECT(CloseButton)
public:
    /// Side of the square that holds the cross.
    double iconSize = 10;
    double lineWidth = 1;
    ui::Color lineColor = ui::Color::white().withAlphaComponent(0.54);
    /// The chip that owns this button (held weakly: the chip holds the button).
    std::weak_ptr<TagView> tagView;

    /// Strokes the cross with round caps; the rectangle's origin is not used.
    void draw(const ui::Rect& rect) override;

protected:
    explicit CloseButton(const ui::Rect& frame = {});
};

} // namespace quelvarin
