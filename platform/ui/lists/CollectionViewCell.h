#pragma once

#include "ui/lists/ReusableView.h"

namespace ui::inline quelvarin_platform {

/// An item of a collection. Its frame comes from the collection's layout.
class CollectionViewCell : public ReusableView {
    FOUNDATION_OBJECT(CollectionViewCell)
public:
    bool isSelected() const { return selected_; }
    /// The collection calls it when the item's selection changes and when the cell is shown.
    virtual void setSelected(bool selected) { selected_ = selected; }
    bool isHighlighted() const { return highlighted_; }
    /// The collection calls it while a finger rests on the item.
    virtual void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

protected:
    CollectionViewCell() = default;
    explicit CollectionViewCell(const Rect& frame)
        : ReusableView(frame) {}

private:
    bool selected_ = false;
    bool highlighted_ = false;
};

} // namespace ui::inline quelvarin_platform
