#pragma once

#include "ui/geometry/EdgeInsets.h"
#include "ui/view/Label.h"

namespace quelvarin {

/// The label of `showToast`: its text sits inside `textInsets`, and its natural size includes them.
class ToastLabel : public ui::Label {
    FOUNDATION_OBJECT(ToastLabel)
public:
    /// Space around the text; zero at first. Setting it does not invalidate the intrinsic size.
    ui::EdgeInsets textInsets() const { return textInsets_; }
    void setTextInsets(const ui::EdgeInsets& insets) { textInsets_ = insets; }

    /// The base's text rectangle within `bounds` shrunk by the insets, grown back by them.
    ui::Rect textRect(const ui::Rect& bounds, int numberOfLines) const override;
    /// Draws within `rect` shrunk by the insets.
    void drawText(const ui::Rect& rect) override;

protected:
    ToastLabel() = default;
    explicit ToastLabel(const ui::Rect& frame)
        : ui::Label(frame) {}

private:
    ui::EdgeInsets textInsets_;
};

} // namespace quelvarin
