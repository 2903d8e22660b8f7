#pragma once

#include "ui/gestures/TouchResponder.h"
#include "ui/lists/CollectionViewCell.h"
#include "ui/lists/CollectionViewDataSource.h"
#include "ui/lists/CollectionViewDelegate.h"
#include "ui/lists/CollectionViewLayout.h"
#include "ui/lists/IndexPath.h"
#include "ui/lists/ReusePool.h"
#include "ui/view/ScrollView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui {

/// Items in sections, placed by a layout, in a scroll view whose bounds are the viewport. As in a
/// table, only items whose layout frames overlap the viewport have cells (`cellForItem` is null
/// for the others), cells come from a reuse pool per identifier and keep their state until
/// configured again, and loading and layout are immediate and never re-entrant.
class CollectionView : public ScrollView, public TouchResponder {
    FOUNDATION_OBJECT(CollectionView)
public:
    /// Where `scrollToItem` puts the item, combinable as one vertical and one horizontal flag.
    enum class ScrollPosition : unsigned {
        none = 0,
        top = 1u << 0,
        centeredVertically = 1u << 1,
        bottom = 1u << 2,
        left = 1u << 3,
        centeredHorizontally = 1u << 4,
        right = 1u << 5,
    };
    /// A `scrollToItem` call, recorded.
    struct ScrollRequest {
        IndexPath indexPath;
        ScrollPosition position = ScrollPosition::none;
        bool animated = false;
    };

    const std::shared_ptr<CollectionViewLayout>& collectionViewLayout() const { return layout_; }
    void setCollectionViewLayout(std::shared_ptr<CollectionViewLayout> layout);
    std::shared_ptr<CollectionViewDataSource> dataSource() const { return dataSource_.lock(); }
    void setDataSource(const std::shared_ptr<CollectionViewDataSource>& dataSource);
    std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<CollectionViewDelegate>& delegate);

    using CellFactory = std::function<std::shared_ptr<CollectionViewCell>()>;
    void registerCell(const std::string& identifier, CellFactory factory);
    /// Cells for `identifier` come from the first top-level cell of `nib` (null unregisters).
    void registerNib(const std::shared_ptr<Nib>& nib, const std::string& identifier);
    template <class Cell>
    void registerCellClass(const std::string& identifier) {
        registerCell(identifier, [] { return make<Cell>(); });
    }
    /// A queued cell, else a new registered one, else a plain cell with that identifier.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                            const IndexPath& indexPath);
    std::size_t queuedCellCount(const std::string& identifier) const {
        return cellPool_.queuedCount(identifier);
    }

    void reloadData();
    int numberOfSections();
    int numberOfItemsInSection(int section);
    void reloadSections(const std::vector<int>& sections);
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void insertItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);
    /// The changes made in `updates` apply together (deletions and reloads as the items were,
    /// insertions as they are now); counts that do not match reload everything. `completion` runs
    /// on the next turn of the main queue.
    void performBatchUpdates(const std::function<void()>& updates, std::function<void(bool)> completion = {});

    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;
    std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    /// The item whose layout frame holds `point` (content coordinates).
    std::optional<IndexPath> indexPathForItem(Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath);
    void scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated);
    const std::vector<ScrollRequest>& scrollRequests() const { return scrollRequests_; }

    bool allowsSelection() const { return allowsSelection_; }
    void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
    bool allowsMultipleSelection() const { return allowsMultipleSelection_; }
    void setAllowsMultipleSelection(bool allows) { allowsMultipleSelection_ = allows; }
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    /// Selects from code (no delegate call).
    void selectItem(const IndexPath& indexPath, bool animated,
                    ScrollPosition position = ScrollPosition::none);
    void deselectItem(const IndexPath& indexPath, bool animated);

    // A tap on an item selects it through the delegate (or deselects it in multiple selection).
    bool touchBegan(Point point) override;
    void touchEnded(Point point) override;
    void touchCancelled() override;

protected:
    CollectionView();
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);
    void layoutSubviews() override;
    void didScroll() override;

private:
    struct Item {
        std::shared_ptr<CollectionViewCell> cell;
        bool selected = false;
    };
    struct Pending {
        std::vector<int> reloadSections;
        std::vector<IndexPath> reloadItems, deleteItems, insertItems;
    };

    void ensureLoaded();
    void loadAll();
    void layoutItems();
    void showCell(const IndexPath& indexPath);
    void recycleCell(const IndexPath& indexPath);
    void recycleAll();
    bool validItem(const IndexPath& indexPath) const;
    Item& item(const IndexPath& indexPath);
    void queueOrApply(const std::function<void(Pending&)>& change);
    void applyUpdates(Pending updates);
    void setItemSelected(const IndexPath& indexPath, bool selected);
    void userSelect(const IndexPath& indexPath);

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    ReusePool<CollectionViewCell> cellPool_;
    std::vector<std::vector<Item>> sections_;
    bool loaded_ = false;
    bool inLayout_ = false;
    bool reloadPending_ = false;
    int batchDepth_ = 0;
    Pending pending_;
    bool allowsSelection_ = true;
    bool allowsMultipleSelection_ = false;
    std::vector<ScrollRequest> scrollRequests_;
    std::optional<IndexPath> trackedItem_;
};

constexpr CollectionView::ScrollPosition operator|(CollectionView::ScrollPosition a,
                                                   CollectionView::ScrollPosition b) {
    return static_cast<CollectionView::ScrollPosition>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(CollectionView::ScrollPosition set, CollectionView::ScrollPosition flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

} // namespace ui
