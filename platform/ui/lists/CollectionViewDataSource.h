#pragma once

#include "ui/lists/IndexPath.h"

#include <memory>

namespace ui::inline quelvarin_platform {

class CollectionView;
class CollectionViewCell;

/// Where a collection gets its items. The collection holds it weakly.
class CollectionViewDataSource {
public:
    virtual ~CollectionViewDataSource() = default;
    virtual int numberOfSections(CollectionView& collectionView) {
        (void)collectionView;
        return 1;
    }
    virtual int numberOfItemsInSection(CollectionView& collectionView, int section) = 0;
    /// The cell for an item about to show (usually dequeued); null gives an empty plain cell.
    virtual std::shared_ptr<CollectionViewCell> cellForItemAt(CollectionView& collectionView,
                                                              const IndexPath& indexPath) = 0;
};

} // namespace ui::inline quelvarin_platform
