#pragma once

#include "ui/geometry/EdgeInsets.h"
#include "ui/geometry/Size.h"
#include "ui/lists/IndexPath.h"
#include "ui/view/ScrollView.h"

#include <optional>

namespace ui {

class CollectionView;
class CollectionViewCell;

/// What a collection tells its delegate; every method is optional. The collection holds it weakly.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    virtual bool shouldSelectItemAt(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didSelectItemAt(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual bool shouldDeselectItemAt(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
        return true;
    }
    virtual void didDeselectItemAt(CollectionView& collectionView, const IndexPath& indexPath) {
        (void)collectionView;
        (void)indexPath;
    }
    virtual void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell, const IndexPath& indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
    virtual void didEndDisplayingCell(CollectionView& collectionView, CollectionViewCell& cell,
                                      const IndexPath& indexPath) {
        (void)collectionView;
        (void)cell;
        (void)indexPath;
    }
};

/// A delegate that also sizes a flow layout's items; an empty answer keeps the layout's value.
class CollectionViewDelegateFlowLayout : public CollectionViewDelegate {
public:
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
    virtual std::optional<double> minimumLineSpacingForSectionAt(CollectionView& collectionView, int section) {
        (void)collectionView;
        (void)section;
        return std::nullopt;
    }
    virtual std::optional<double> minimumInteritemSpacingForSectionAt(CollectionView& collectionView, int section) {
        (void)collectionView;
        (void)section;
        return std::nullopt;
    }
};

} // namespace ui
