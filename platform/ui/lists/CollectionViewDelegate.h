/*
 * Lists what a collection tells its delegate, each with a default body so a subclass overrides
 * only what it needs. The should… queries answer true, which lets the change go ahead, and the
 * others do nothing. Being a ScrollViewDelegate, the same object also receives the scroll view's
 * callbacks.
 */
#pragma once

#include "ui/lists/IndexPath.h"
#include "ui/view/ScrollView.h"

namespace ui::inline quelvarin_platform {

class CollectionView;
class CollectionViewCell;

/// What a collection tells its delegate; every method is optional. The collection holds it weakly.
class CollectionViewDelegate : public ScrollViewDelegate {
public:
    // Answering false makes the collection's selection request yield no index path, so the item is
    // not selected by the tap.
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
    virtual void willDisplayCell(CollectionView& collectionView, CollectionViewCell& cell,
                                 const IndexPath& indexPath) {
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

} // namespace ui::inline quelvarin_platform
