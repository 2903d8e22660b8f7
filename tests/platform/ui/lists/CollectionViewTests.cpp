/*
 * Drives a collection view with a flow layout through a shared fixture and checks the frames,
 * content sizes, cell reuse, selection callbacks and item updates it produces. Items serves as
 * both data source and flow delegate: counts gives the sections and their item counts, while sizes
 * and insets replace the layout's item size and section inset only for the keys they hold. The
 * fixture lays out once in its constructor, so each test edits Items or the layout and then calls
 * reloadData or an update method before reading frames. frameOf reads an existing cell, so it only
 * works for items in view.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/lists/CollectionView.h"
#include "ui/lists/CollectionViewDelegateFlowLayout.h"
#include "ui/lists/CollectionViewFlowLayout.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using ui::IndexPath;

struct Items : ui::CollectionViewDataSource, ui::CollectionViewDelegateFlowLayout {
    // One entry per section, each its item count; the default is one section of five items.
    std::vector<int> counts{5};
    std::map<IndexPath, ui::Size> sizes;
    std::map<int, ui::EdgeInsets> insets;
    std::vector<std::string> log;

    int numberOfSections(ui::CollectionView&) override { return static_cast<int>(counts.size()); }
    int numberOfItemsInSection(ui::CollectionView&, int section) override {
        return counts[static_cast<std::size_t>(section)];
    }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAt(ui::CollectionView& view,
                                                          const IndexPath& indexPath) override {
        return view.dequeueReusableCell("Item", indexPath);
    }
    // Index paths with no entry give nullopt, which leaves the layout's own 100 by 50 item size in
    // force.
    std::optional<ui::Size> sizeForItemAt(ui::CollectionView&, const IndexPath& indexPath) override {
        const auto found = sizes.find(indexPath);
        return found == sizes.end() ? std::nullopt : std::optional<ui::Size>(found->second);
    }
    // Same fallback as sizeForItemAt: only sections listed here replace the layout's section
    // inset.
    std::optional<ui::EdgeInsets> insetForSectionAt(ui::CollectionView&, int section) override {
        const auto found = insets.find(section);
        return found == insets.end() ? std::nullopt : std::optional<ui::EdgeInsets>(found->second);
    }
    // Selection callbacks are logged in call order, so tests can check whether a deselect comes
    // before or after a select.
    void didSelectItemAt(ui::CollectionView&, const IndexPath& indexPath) override {
        log.push_back("select " + indexPath.description());
    }
    void didDeselectItemAt(ui::CollectionView&, const IndexPath& indexPath) override {
        log.push_back("deselect " + indexPath.description());
    }
};

struct CollectionFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::CollectionViewFlowLayout> layout = ui::make<ui::CollectionViewFlowLayout>();
    std::shared_ptr<ui::CollectionView> collection;
    std::shared_ptr<Items> items = std::make_shared<Items>();

    // Every item is 100 by 50 with 10-point insets unless a test changes the layout or the
    // delegate maps; the collection is laid out once here, so later changes need reloadData.
    explicit CollectionFixture(ui::Rect frame = {0, 0, 320, 400}) {
        layout->setItemSize({100, 50});
        layout->setSectionInset({10, 10, 10, 10});
        collection = ui::make<ui::CollectionView>(frame, layout);
        collection->registerCellClass<ui::CollectionViewCell>("Item");
        collection->setDataSource(items);
        collection->setDelegate(items);
        window->addSubview(collection);
        env.layout();
    }
    // Dereferences the cell without checking, so the item must have a cell, that is, be in view.
    ui::Rect frameOf(IndexPath indexPath) const { return collection->cellForItem(indexPath)->frame(); }
};

TEST(CollectionView, FlowLayoutJustifiesLinesAndCentresALoneItem) {
    CollectionFixture f;
    // 300 points between the insets hold two 100-point items per line (a third would need 320).
    EXPECT_EQ(f.frameOf({0, 0}), (ui::Rect{10, 10, 100, 50}));
    // Two items leave 100 points spare on the line, all of it put between them: the second ends at
    // 310, flush with the right inset.
    EXPECT_EQ(f.frameOf({0, 1}), (ui::Rect{210, 10, 100, 50}));
    // The next line starts at 10 + 50 + 10, so the default line spacing is 10.
    EXPECT_EQ(f.frameOf({0, 2}), (ui::Rect{10, 70, 100, 50}));
    // The fifth item is alone on the third line and is centred: 10 + (300 - 100) / 2 = 110.
    EXPECT_EQ(f.frameOf({0, 4}), (ui::Rect{110, 130, 100, 50}));
    // The last line ends at 130 + 50, plus the 10-point bottom inset, for a height of 190.
    EXPECT_EQ(f.collection->contentSize(), (ui::Size{320, 190}));
}

TEST(CollectionView, SizesAndInsetsComeFromTheDelegateAndItemsAreCentredOnTheirLine) {
    CollectionFixture f;
    f.items->counts = {4, 1};
    f.items->sizes[{0, 1}] = {60, 80};
    f.items->insets[1] = {0, 0, 0, 0};
    f.layout->setMinimumLineSpacing(5);
    f.collection->reloadData();
    // Line 1 holds 100 + 10 + 60 + 10 + 100 = 280 of 300 points: justified with 20-point gaps,
    // 80 tall, the shorter items centred on it. Item 3 starts line 2, 5 points below.
    EXPECT_EQ(f.frameOf({0, 0}), (ui::Rect{10, 25, 100, 50}));
    EXPECT_EQ(f.frameOf({0, 1}), (ui::Rect{130, 10, 60, 80}));
    EXPECT_EQ(f.frameOf({0, 2}), (ui::Rect{210, 25, 100, 50}));
    // Alone on its line, item 3 is centred as in the first test, at x 110, and starts at 10 + 80 +
    // 5 = 95.
    EXPECT_EQ(f.frameOf({0, 3}), (ui::Rect{110, 95, 100, 50}));
    // Section 1 starts after section 0's bottom inset, with no inset of its own.
    EXPECT_EQ(f.frameOf({1, 0}), (ui::Rect{110, 155, 100, 50}));
    // Section 1's item ends at 155 + 50 and its zero bottom inset adds nothing.
    EXPECT_EQ(f.collection->contentSize(), (ui::Size{320, 205}));
}

TEST(CollectionView, HorizontalFlowFillsColumns) {
    CollectionFixture f({0, 0, 320, 120});
    f.layout->setScrollDirection(ui::CollectionViewFlowLayout::ScrollDirection::horizontal);
    f.layout->setSectionInset({0, 10, 0, 10});
    f.items->counts = {9};
    f.collection->reloadData();
    // Two 50-point items per 120-point column (justified: 0 and 70), columns 10 points apart.
    EXPECT_EQ(f.frameOf({0, 0}), (ui::Rect{10, 0, 100, 50}));
    EXPECT_EQ(f.frameOf({0, 1}), (ui::Rect{10, 70, 100, 50}));
    EXPECT_EQ(f.frameOf({0, 2}), (ui::Rect{120, 0, 100, 50}));
    // Item 8 sits in column 4 at x = 10 + 4 * 110 = 450, beyond the 320-point viewport, so it has
    // no cell yet.
    EXPECT_FALSE(f.collection->cellForItem({0, 8}));
    // Nine items make five columns, 110 points apart, between the 10-point left and right insets:
    // 560 points in all.
    EXPECT_EQ(f.collection->contentSize(), (ui::Size{10 + 5 * 100 + 4 * 10 + 10, 120}));

    f.collection->scrollToItem({0, 8}, ui::CollectionView::ScrollPosition::centeredHorizontally, false);
    // Centring item 8 (midpoint 500) would need an offset of 340, but the offset stops at 560 -
    // 320 = 240, where the content ends.
    EXPECT_EQ(f.collection->contentOffset().x, 560 - 320);
    EXPECT_TRUE(f.collection->cellForItem({0, 8}));
}

/// A layout that puts every item at the left edge, as hosts do to left-align their chips.
class LeftAlignedLayout : public ui::CollectionViewFlowLayout {
    FOUNDATION_OBJECT(LeftAlignedLayout)
public:
    std::vector<ui::CollectionViewLayoutAttributes>
    layoutAttributesForElements(const ui::Rect& rect) const override {
        // Takes the flow layout's result and only moves each item's x to the left inset, so lines,
        // y positions and sizes stay as the flow layout made them.
        auto attributes = CollectionViewFlowLayout::layoutAttributesForElements(rect);
        for (auto& item : attributes) {
            item.frame.origin.x = sectionInset().left;
        }
        return attributes;
    }
};

TEST(CollectionView, ASubclassCanRearrangeTheElements) {
    CollectionFixture f;
    auto layout = ui::make<LeftAlignedLayout>();
    layout->setItemSize({100, 50});
    layout->setSectionInset({10, 10, 10, 10});
    // The new layout takes effect at once, with no further env.layout call before the frames are
    // read.
    f.collection->setCollectionViewLayout(layout);
    // Item 1 now shares item 0's frame instead of sitting at x 210.
    EXPECT_EQ(f.frameOf({0, 1}), (ui::Rect{10, 10, 100, 50}));
    EXPECT_EQ(f.collection->indexPathForItem({50, 30}), (IndexPath{0, 0}));
    // Nothing answers at x 250 any more: hit testing follows the subclass's attributes, not the
    // flow positions.
    EXPECT_EQ(f.collection->indexPathForItem({250, 30}), std::nullopt);
}

TEST(CollectionView, OnlyItemsInViewHaveCellsAndCellsAreReused) {
    CollectionFixture f({0, 0, 320, 100});
    f.items->counts = {20};
    f.collection->reloadData();
    // Lines at 10, 70, 130...: the first two lines overlap 0-100.
    EXPECT_EQ(f.collection->indexPathsForVisibleItems(),
              (std::vector<IndexPath>{{0, 0}, {0, 1}, {0, 2}, {0, 3}}));
    auto first = f.collection->cellForItem({0, 0});
    f.collection->setContentOffset({0, 250});
    EXPECT_FALSE(f.collection->cellForItem({0, 0}));
    const auto visible = f.collection->visibleCells();
    // The cell that showed item 0 is back on screen for another item: it was reused rather than
    // replaced.
    EXPECT_NE(std::find(visible.begin(), visible.end(), first), visible.end());
}

TEST(CollectionView, ATapSelectsAndMultipleSelectionToggles) {
    CollectionFixture f;
    ui::testing::EventGenerator events;
    // Without multiple selection, tapping a second item deselects the first before selecting the
    // new one, as the log order shows.
    events.selectItem(f.collection, {0, 0});
    events.selectItem(f.collection, {0, 1});
    EXPECT_EQ(f.items->log, (std::vector<std::string>{"select [0, 0]", "deselect [0, 0]", "select [0, 1]"}));
    EXPECT_TRUE(f.collection->cellForItem({0, 1})->isSelected());

    f.items->log.clear();
    f.collection->setAllowsMultipleSelection(true);
    events.selectItem(f.collection, {0, 2});
    // With multiple selection on, a tap on an already selected item deselects it and leaves the
    // others selected.
    events.selectItem(f.collection, {0, 1});
    EXPECT_EQ(f.items->log, (std::vector<std::string>{"select [0, 2]", "deselect [0, 1]"}));
    EXPECT_EQ(f.collection->indexPathsForSelectedItems(), (std::vector<IndexPath>{{0, 2}}));
}

TEST(CollectionView, InsertAndDeleteItemsFollowTheDataSource) {
    CollectionFixture f;
    auto second = f.collection->cellForItem({0, 1});
    // The counts change before insertItems, so the data source already reports six items when the
    // view asks.
    f.items->counts = {6};
    f.collection->insertItems({{0, 0}});
    // The cell that showed item 1 moved to item 2 with the insert rather than being rebuilt.
    EXPECT_EQ(f.collection->cellForItem({0, 2}), second);
    f.items->counts = {4};
    // Index paths 0 and 5 count from the six items before the delete; afterwards the old item 2 is
    // item 1 again.
    f.collection->performBatchUpdates([&] { f.collection->deleteItems({{0, 0}, {0, 5}}); });
    EXPECT_EQ(f.collection->cellForItem({0, 1}), second);
    EXPECT_EQ(f.collection->numberOfItemsInSection(0), 4);
}

} // namespace
