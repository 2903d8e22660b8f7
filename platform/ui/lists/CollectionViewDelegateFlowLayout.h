/*
 * Lets the delegate override a flow layout's item size, section inset and spacings per item or
 * section. Every default answers empty, so the layout's own property applies through value_or.
 */
#pragma once

#include "ui/geometry/EdgeInsets.h"
#include "ui/geometry/Size.h"
#include "ui/lists/CollectionViewDelegate.h"

#include <optional>

namespace ui::inline quelvarin_platform {

/// A delegate that also sizes a flow layout's items; an empty answer keeps the layout's value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
    // A size given here also keeps the item from self-sizing: the flow layout then gives it no
    // target, so its cell is not measured.
    virtual std::optional<Size> sizeForItemAt(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return std::nullopt;
    }
    virtual std::optional<EdgeInsets> insetForSectionAt(CollectionView& collectionView, int section) {
        (void)collectionView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumLineSpacingForSectionAt(CollectionView& collectionView,
                                                                 int section) {
        (void)collectionView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAt(CollectionView& collectionView,
                                                                      int section) {
        (void)collectionView;
        (void)section;
        return std::nullopt;
    }
};

} // namespace ui::inline quelvarin_platform
