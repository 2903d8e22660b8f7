/*
 * A render test that lays out a table whose rows and section headers size themselves from their
 * text, then checks that they stack without gaps and match a golden picture. Activity supplies the
 * table twice over: as data source it gives the section and row counts and fills each cell from
 * `days`, and as delegate it builds each dated header. The "Payment" and "Day" identifiers must be
 * registered before the data source is set, since the callbacks dequeue by them.
 */
#include "platform/render/RenderTestSupport.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace ui::inline quelvarin_platform::render::test {
namespace {

using ui::testing::matchesGolden;

/// An activity list: a dated header per section and rows whose detail runs to several lines.
struct Activity : TableViewDataSource, TableViewDelegate {
    // Each entry is one section: the header title, then its rows as (title, detail) pairs. Some
    // details are long enough to wrap at 375 points, so row heights differ.
    std::vector<std::pair<std::string, std::vector<std::pair<std::string, std::string>>>> days{
        {"Today",
         {{"Corner Grocer", "Card payment, 12.40"},
          {"City Transit", "Monthly pass renewed automatically. The fare includes all zones and the airport "
                           "line until the end "
                           "of the month."},
          {"Refund", "Returned item: reading lamp. The amount shows on your next statement."}}},
        {"Yesterday",
         {{"Coffee Bar", "Contactless payment, 3.10"},
          {"Online Store", "Order of two items, shipped in one parcel. A dispute can be opened from this "
                           "payment for 120 days."}}},
    };

    int numberOfSections(TableView&) override { return static_cast<int>(days.size()); }
    int numberOfRowsInSection(TableView&, int section) override {
        // The count is the size of that day's list: 3 for "Today", 2 for "Yesterday".
        return static_cast<int>(days[static_cast<std::size_t>(section)].second.size());
    }
    std::shared_ptr<TableViewCell> cellForRowAt(TableView& table, const IndexPath& indexPath) override {
        auto cell = table.dequeueReusableCell("Payment", indexPath);
        const auto& [title, detail] =
            days[static_cast<std::size_t>(indexPath.section)].second[static_cast<std::size_t>(indexPath.row)];
        cell->textLabel()->setText(title);
        cell->textLabel()->setFont(Font::systemFont(16, FontWeight::semibold));
        cell->detailTextLabel()->setText(detail);
        // A line count of 0 lets the detail wrap onto as many lines as it needs, and that is what
        // makes the self-sized rows differ in height.
        cell->detailTextLabel()->setNumberOfLines(0);
        cell->detailTextLabel()->setFont(Font::systemFont(14));
        cell->detailTextLabel()->setTextColor(Color::gray());
        return cell;
    }
    std::shared_ptr<View> viewForHeaderInSection(TableView& table, int section) override {
        auto header = table.dequeueReusableHeaderFooterView("Day");
        header->textLabel()->setText(days[static_cast<std::size_t>(section)].first);
        header->textLabel()->setFont(Font::systemFont(13, FontWeight::semibold));
        header->textLabel()->setTextColor(Color::darkGray());
        header->contentView()->setBackgroundColor(Color::white(0.95));
        return header;
    }
};

TEST_F(RenderTest, ASelfSizingListShowsEachRowAtItsTextsHeight) {
    auto root = canvas(375, 450);
    auto table = add<TableView>(root, {0, 0, 375, 450}, Color::white());
    auto activity = std::make_shared<Activity>();
    table->registerCell("Payment",
                        [] { return make<TableViewCell>(TableViewCell::Style::subtitle, "Payment"); });
    table->registerHeaderFooterClass<TableViewHeaderFooterView>("Day");
    // With automaticDimension, rows and headers take their height from their content, and
    // estimates are given alongside.
    table->setRowHeight(TableView::automaticDimension);
    table->setEstimatedRowHeight(60);
    table->setSectionHeaderHeight(TableView::automaticDimension);
    table->setEstimatedSectionHeaderHeight(30);
    table->setDataSource(activity);
    table->setDelegate(activity);
    // Layout has to run before any header or row rectangle below is read.
    root->layoutIfNeeded();

    // Rows follow each other at the heights their texts need.
    double y = 0;
    for (int s = 0; s < 2; ++s) {
        // Each header starts where the previous section's last row ended, and the first one starts
        // at 0.
        EXPECT_EQ(table->rectForHeaderInSection(s).minY(), y);
        y = table->rectForHeaderInSection(s).maxY();
        for (int r = 0; r < table->numberOfRowsInSection(s); ++r) {
            const auto cell = table->cellForRow({s, r});
            ASSERT_TRUE(cell);
            EXPECT_EQ(cell->frame().minY(), y);
            // A row's height must equal the height its cell asks for when fitted to the table's
            // width of 375.
            EXPECT_EQ(cell->frame().height(), cell->systemLayoutSizeFitting({375, 0}).height);
            y = cell->frame().maxY();
        }
    }
    // The "City Transit" detail wraps over several lines while "Corner Grocer" has a short one, so
    // the second row is more than 20 points taller.
    EXPECT_GT(table->rectForRow({0, 1}).height(), table->rectForRow({0, 0}).height() + 20);

    EXPECT_TRUE(matchesGolden(draw(root), "render/self_sizing_list"));
}

} // namespace
} // namespace ui::inline quelvarin_platform::render::test
