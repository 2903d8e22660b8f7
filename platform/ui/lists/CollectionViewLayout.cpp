/*
 * Supplies the base layout's defaults: no attributes for any rect or item, so a subclass must
 * override both for items to appear.
 */
#include "ui/lists/CollectionViewLayout.h"

#include "ui/lists/CollectionView.h"

namespace ui::inline quelvarin_platform {

std::vector<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForElements(const Rect& rect) const {
    (void)rect;
    return {};
}

std::optional<CollectionViewLayoutAttributes>
CollectionViewLayout::layoutAttributesForItem(const IndexPath& indexPath) const {
    (void)indexPath;
    return std::nullopt;
}

void CollectionViewLayout::invalidateLayout() {
    // A layout whose collection is gone, or that was never attached, asks nothing.
    if (auto collection = collectionView()) {
        collection->setNeedsLayout();
    }
}

} // namespace ui::inline quelvarin_platform
