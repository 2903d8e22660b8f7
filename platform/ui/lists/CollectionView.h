#pragma once

#include "ui/lists/CollectionViewCell.h"
#include "ui/lists/CollectionViewDataSource.h"
#include "ui/lists/CollectionViewDelegate.h"
#include "ui/lists/CollectionViewLayout.h"
#include "ui/lists/IndexPath.h"
#include "ui/lists/ListView.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ui::inline quelvarin_platform {

/// Items in sections, placed by a layout, in a scroll view whose bounds are the viewport. As in a
/// table, only items whose layout frames overlap the viewport have cells (`cellForItem` is null
/// for the others); cells, loading, updates and selection work as ListView says.
class CollectionView : public ListView<CollectionViewCell> {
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
    /// A `scrollToItem` call, as `onScrollRequest` reports it.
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

    /// A queued cell, else a new registered one, else a plain cell with that identifier.
    std::shared_ptr<CollectionViewCell> dequeueReusableCell(const std::string& identifier,
                                                            const IndexPath& indexPath);

    void reloadData();
    int numberOfItemsInSection(int section);
    void reloadSections(const std::vector<int>& sections);
    void reloadItems(const std::vector<IndexPath>& indexPaths);
    void insertItems(const std::vector<IndexPath>& indexPaths);
    void deleteItems(const std::vector<IndexPath>& indexPaths);

    std::shared_ptr<CollectionViewCell> cellForItem(const IndexPath& indexPath) const;
    std::vector<IndexPath> indexPathsForVisibleItems() const;
    /// The item whose layout frame holds `point` (content coordinates).
    std::optional<IndexPath> indexPathForItem(Point point);
    std::optional<CollectionViewLayoutAttributes> layoutAttributesForItem(const IndexPath& indexPath);
    /// The size a self-sizing item's cell measured (`systemLayoutSizeFitting` at the layout's
    /// target width) when it came into view; kept until the item is reloaded or the collection's
    /// width changes. Layouts read it.
    std::optional<Size> fittedSizeForItem(const IndexPath& indexPath) const;
    void scrollToItem(const IndexPath& indexPath, ScrollPosition position, bool animated);
    /// Told of each `scrollToItem` call; the collection keeps none.
    std::function<void(const ScrollRequest&)> onScrollRequest;

    // Selection (a tap asks the delegate's shouldSelect, or shouldDeselect for a selected item in
    // multiple selection).
    std::vector<IndexPath> indexPathsForSelectedItems() const;
    /// Selects from code (no delegate call).
    void selectItem(const IndexPath& indexPath, bool animated,
                    ScrollPosition position = ScrollPosition::none);
    void deselectItem(const IndexPath& indexPath, bool animated);

protected:
    CollectionView();
    CollectionView(const Rect& frame, std::shared_ptr<CollectionViewLayout> layout);

    std::optional<int> askNumberOfSections() override;
    int askNumberOfRows(int section) override;
    std::shared_ptr<CollectionViewCell> askCell(const IndexPath& indexPath) override;
    void placeCells() override;
    std::optional<IndexPath> rowAt(Point point) override;
    void willShowCell(CollectionViewCell& cell, Row& row, const IndexPath& indexPath) override;
    void tellWillDisplay(CollectionViewCell& cell, const IndexPath& indexPath) override;
    void tellDidEndDisplaying(CollectionViewCell& cell, const IndexPath& indexPath) override;
    std::optional<IndexPath> askWillSelect(const IndexPath& indexPath) override;
    std::optional<IndexPath> askWillDeselect(const IndexPath& indexPath) override;
    void tellDidSelect(const IndexPath& indexPath) override;
    void tellDidDeselect(const IndexPath& indexPath) override;

private:
    /// The layout, told about this collection and prepared.
    CollectionViewLayout& preparedLayout();
    /// One pass: brings cells in and out of view and frames them; stops and answers true at the
    /// first self-sizing item whose measure changes the layout.
    bool placeItems(CollectionViewLayout& layout);
    /// Forgets every measure when the width changed, measuring the cells in view again; true then.
    bool checkWidth();
    /// Measures a self-sizing item's cell at the layout's target (none for other items).
    std::optional<Size> fit(CollectionViewCell& cell, const IndexPath& indexPath);

    std::shared_ptr<CollectionViewLayout> layout_;
    std::weak_ptr<CollectionViewDataSource> dataSource_;
    std::weak_ptr<CollectionViewDelegate> delegate_;
    double measuredWidth_ = -1;
};

constexpr CollectionView::ScrollPosition operator|(CollectionView::ScrollPosition a,
                                                   CollectionView::ScrollPosition b) {
    return static_cast<CollectionView::ScrollPosition>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool contains(CollectionView::ScrollPosition set, CollectionView::ScrollPosition flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) != 0;
}

} // namespace ui::inline quelvarin_platform
