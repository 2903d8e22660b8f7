#pragma once

#include "ui/lists/CollectionViewFlowLayout.h"

#include <vector>

namespace quelvarin {

/// A flow layout whose lines start at the left inset: items follow each other at the layout's own
/// inter-item spacing instead of being spread across the line.
class LeftAlignedCollectionViewFlowLayout : public ui::CollectionViewFlowLayout {
    FOUNDATION_OBJECT(LeftAlignedCollectionViewFlowLayout)
public:
    std::vector<ui::CollectionViewLayoutAttributes>
    layoutAttributesForElements(const ui::Rect& rect) const override;

protected:
    LeftAlignedCollectionViewFlowLayout() = default;
};

} // namespace quelvarin
