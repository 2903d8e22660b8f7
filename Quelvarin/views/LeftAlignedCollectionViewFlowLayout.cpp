#include "Quelvarin/views/LeftAlignedCollectionViewFlowLayout.h"

#include <algorithm>

namespace quelvarin {

std::vector<ui::CollectionViewLayoutAttributes>
LeftAlignedCollectionViewFlowLayout::layoutAttributesForElements(const ui::Rect& rect) const {
    auto attributes = ui::CollectionViewFlowLayout::layoutAttributesForElements(rect);
    double leftMargin = sectionInset().left;
    double lowestBottom = -1;
    for (auto& item : attributes) {
        // An item at or below everything placed so far starts a new line.
        if (item.frame.minY() >= lowestBottom) {
            leftMargin = sectionInset().left;
        }
        item.frame.origin.x = leftMargin;
        leftMargin += item.frame.width() + minimumInteritemSpacing();
        lowestBottom = std::max(lowestBottom, item.frame.maxY());
    }
    return attributes;
}

} // namespace quelvarin
