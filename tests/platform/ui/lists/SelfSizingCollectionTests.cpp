/*
 * Checks self-sizing in a flow layout with an estimated item size: each item's cell reports its
 * size from a wrapped label, and the collection must place every visible cell at that measured
 * size. TextItem measures and lays out its label inside a fixed padding, Texts supplies one
 * TextItem per string, and TextsFixture builds the collection, counts the cells its factory makes
 * and measures a standalone TextItem as the reference size. One test scrolls a full-width list to
 * its end and then narrows it; the other lays out narrow chips that share lines.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/lists/CollectionView.h"
#include "ui/lists/CollectionViewFlowLayout.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using ui::IndexPath;

// Space on every side between the item's edge and its label.
constexpr double padding = 10;

/// An item showing a text: a multi-line label inside padding, as wide as it is offered (or as its
/// text when that is narrower), as tall as its text wraps to.
class TextItem : public ui::CollectionViewCell {
    FOUNDATION_OBJECT(TextItem)
public:
    std::shared_ptr<ui::Label> label = ui::make<ui::Label>();

    // A zero width means none is offered, so the cell's own width is used. Example: offered 320, a
    // text measuring 57.3 by 18.2 gives {min(320, 58 + 20), 19 + 20} = {78, 39}; the min keeps the
    // width at most the offered one.
    ui::Size sizeThatFits(ui::Size size) const override {
        const double offered = size.width > 0 ? size.width : bounds().width();
        const ui::Size text = label->sizeThatFits({offered - 2 * padding, 0});
        return {std::min(offered, std::ceil(text.width) + 2 * padding), std::ceil(text.height) + 2 * padding};
    }

protected:
    // Zero lines lets the label wrap to any number of lines; it goes into the content view, which
    // layoutSubviews then insets.
    void didCreate() override {
        CollectionViewCell::didCreate();
        label->setNumberOfLines(0);
        contentView()->addSubview(label);
    }
    void layoutSubviews() override {
        CollectionViewCell::layoutSubviews();
        // Keeps the label the padding away from every edge, matching the measure in sizeThatFits.
        label->setFrame(contentView()->bounds().insetBy(padding, padding));
    }
};

struct Texts : ui::CollectionViewDataSource {
    std::vector<std::string> texts;
    int numberOfItemsInSection(ui::CollectionView&, int) override { return static_cast<int>(texts.size()); }
    std::shared_ptr<ui::CollectionViewCell> cellForItemAt(ui::CollectionView& view,
                                                          const IndexPath& indexPath) override {
        // The static cast relies on "Text" being registered with a factory that makes TextItem, as
        // TextsFixture does.
        auto cell = std::static_pointer_cast<TextItem>(view.dequeueReusableCell("Text", indexPath));
        cell->label->setText(texts[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
};

struct TextsFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::CollectionViewFlowLayout> layout = ui::make<ui::CollectionViewFlowLayout>();
    std::shared_ptr<ui::CollectionView> collection;
    std::shared_ptr<Texts> texts = std::make_shared<Texts>();
    ui::testing::EventGenerator events;
    int cellsMade = 0;

    TextsFixture(std::vector<std::string> items, ui::Size estimate) {
        texts->texts = std::move(items);
        // Items not yet measured are placed with this estimate.
        layout->setEstimatedItemSize(estimate);
        layout->setMinimumLineSpacing(8);
        layout->setMinimumInteritemSpacing(8);
        collection = ui::make<ui::CollectionView>(ui::Rect{0, 64, 320, 480}, layout);
        // The factory counts every cell created, so tests can bound how many the collection makes
        // rather than reuses.
        collection->registerCell("Text", [this] {
            ++cellsMade;
            return ui::make<TextItem>();
        });
        collection->setDataSource(texts);
        window->addSubview(collection);
        env.layout();
    }
    // The reference size: a fresh TextItem, outside any collection, fitted to the width with the
    // height left free at 0.
    ui::Size fitting(int item, double width) const {
        auto cell = ui::make<TextItem>();
        cell->label->setText(texts->texts[static_cast<std::size_t>(item)]);
        return cell->systemLayoutSizeFitting({width, 0});
    }
};

TEST(SelfSizingCollection, ListItemsTakeTheirMeasuredHeightsAsTheyScrollIntoView) {
    std::vector<std::string> items;
    for (int i = 0; i < 60; ++i) {
        // Each text gets (i * 37) % 150 'w's, e.g. 35 for item 5 and 72 for item 6, so
        // neighbouring items wrap to different heights.
        items.push_back("Item " + std::to_string(i) +
                        std::string(static_cast<std::size_t>(i * 37 % 150), 'w'));
    }
    // The estimate is as wide as the collection, so there is one item per line.
    TextsFixture f(items, {320, 50});
    std::size_t mostInView = 0;
    for (int gesture = 0; gesture < 100; ++gesture) {
        const auto paths = f.collection->indexPathsForVisibleItems();
        mostInView = std::max(mostInView, paths.size());
        std::optional<double> previousEnd;
        for (const auto& indexPath : paths) {
            SCOPED_TRACE(indexPath.description());
            const auto cell = f.collection->cellForItem(indexPath);
            const auto attributes = f.collection->layoutAttributesForItem(indexPath);
            ASSERT_TRUE(cell && attributes);
            const auto frame = cell->frame();
            EXPECT_EQ(frame, attributes->frame);
            // Cells in view must already have their measured size, not the 50-point estimate.
            EXPECT_EQ(frame.size, f.fitting(indexPath.row, 320));
            if (previousEnd) {
                // Consecutive items are 8 points apart, the minimum line spacing.
                EXPECT_EQ(frame.minY(), *previousEnd + 8);
            }
            previousEnd = frame.maxY();
            EXPECT_EQ(f.collection->indexPathForItem({160, frame.midY()}), indexPath);
        }
        if (f.collection->contentOffset().y >= f.collection->maximumContentOffset().y) {
            break;
        }
        // Each drag moves the content 300 points up; the loop stops once the offset reaches its
        // maximum.
        ASSERT_TRUE(f.events.drag(f.collection, {0, -300}));
    }
    f.env.advance(1);
    // After one more second of simulated time, the last item, 59, must have a cell.
    EXPECT_TRUE(f.collection->cellForItem({0, 59}));
    // Reuse bound: no more cells than were ever in view at once, plus three.
    EXPECT_LE(f.cellsMade, static_cast<int>(mostInView) + 3);

    // A narrower collection measures again at its width; its content is shorter (items out of view
    // count with the estimate again), so it comes back to its new end.
    f.collection->setFrame({0, 64, 240, 480});
    f.env.layout();
    // The shorter content must not leave the offset past its new maximum.
    EXPECT_LE(f.collection->contentOffset().y, f.collection->maximumContentOffset().y);
    ASSERT_FALSE(f.collection->indexPathsForVisibleItems().empty());
    for (const auto& indexPath : f.collection->indexPathsForVisibleItems()) {
        EXPECT_EQ(f.collection->cellForItem(indexPath)->frame().size, f.fitting(indexPath.row, 240));
    }
    f.collection->scrollToItem({0, 0}, ui::CollectionView::ScrollPosition::top, false);
    // Item 0, measured earlier at 320, is measured again at 240 once it scrolls back into view.
    EXPECT_EQ(f.collection->cellForItem({0, 0})->frame().size, f.fitting(0, 240));
}

TEST(SelfSizingCollection, ChipsTakeTheirTextsWidthsAndFillLines) {
    const std::vector<std::string> words{"Groceries", "Fuel",       "Travel abroad", "Online",
                                         "Cash",      "Dining out", "Subscriptions", "Gifts"};
    TextsFixture f(words, {320, 30});
    // Starts at -1, a y no chip has, so the first chip is never compared with an earlier line end.
    double y = -1;
    double lineEnd = 0;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        SCOPED_TRACE(words[static_cast<std::size_t>(i)]);
        const auto cell = f.collection->cellForItem({0, i});
        ASSERT_TRUE(cell);
        const ui::Rect frame = cell->frame();
        EXPECT_EQ(frame.size, f.fitting(i, 320));
        // Every chip is narrower than the collection, so chips take their texts' widths rather
        // than the offered one.
        EXPECT_LT(frame.width(), 320);
        if (frame.minY() == y) {
            // Within a line the next chip starts at least the 8-point interitem spacing after the
            // previous one.
            EXPECT_GE(frame.minX(), lineEnd + 8) << "no overlap within a line";
        }
        y = frame.minY();
        lineEnd = frame.maxX();
        EXPECT_LE(frame.maxX(), 320);
    }
    // Item 7 below y 0 shows the eight chips wrapped onto more than one line.
    EXPECT_GT(f.collection->cellForItem({0, 7})->frame().minY(), 0) << "more than one line";
}

} // namespace
