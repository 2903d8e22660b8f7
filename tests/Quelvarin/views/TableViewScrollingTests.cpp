/*
 * Tests scrollToBottom, which waits for the next turn of the main queue and then asks the table to
 * scroll to the last row of its last section. Rows serves section and row counts but no cells.
 * makeTable wires it into a 320 by 200 plain table and records every scroll request in a
 * caller-owned vector. The tests check the deferral, that the row is counted when the queue runs,
 * and that nothing is asked for with no last row or a freed table.
 */
#include "Quelvarin/views/TableViewScrolling.h"
#include "testing/TestEnvironment.h"
#include "ui/lists/TableView.h"
#include "ui/lists/TableViewCell.h"
#include "ui/lists/TableViewDataSource.h"

#include <gtest/gtest.h>

namespace {

using namespace quelvarin;

struct Rows : ui::TableViewDataSource {
    std::vector<int> counts;
    int numberOfSections(ui::TableView&) override { return static_cast<int>(counts.size()); }
    // counts.at throws on a section beyond the list, so the table must only ask for sections it
    // was told exist.
    int numberOfRowsInSection(ui::TableView&, int section) override { return counts.at(section); }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView&, const ui::IndexPath&) override {
        // No cells are needed, because only the counts decide the scroll target.
        return nullptr;
    }
};

std::shared_ptr<ui::TableView> makeTable(const std::shared_ptr<Rows>& rows,
                                         std::vector<ui::TableView::ScrollRequest>& requests) {
    auto table = foundation::make<ui::TableView>(ui::Rect{0, 0, 320, 200}, ui::TableView::Style::plain);
    table->setDataSource(rows);
    table->reloadData();
    // The vector is captured by reference, so the caller must keep it alive for as long as the
    // table can scroll.
    table->onScrollRequest = [&requests](const ui::TableView::ScrollRequest& request) {
        requests.push_back(request);
    };
    return table;
}

TEST(ScrollToBottom, ScrollsTheLastRowCountedWhenTheQueueTurns) {
    ui::testing::TestEnvironment env;
    const auto rows = std::make_shared<Rows>();
    rows->counts = {3, 20};
    std::vector<ui::TableView::ScrollRequest> requests;
    const auto table = makeTable(rows, requests);

    scrollToBottom(table, true);
    EXPECT_TRUE(requests.empty()) << "deferred to the main queue";
    // The counts change after the call but before the queue turns, so the request targets section
    // 1, row 24, the last of 25 rows, not row 19 of the 20 counted at the call.
    rows->counts = {3, 25};
    table->reloadData();
    env.runUntilIdle();

    ASSERT_EQ(requests.size(), 1u);
    const auto& request = requests[0];
    EXPECT_EQ(request.indexPath, (ui::IndexPath{1, 24}));
    EXPECT_EQ(request.position, ui::TableView::ScrollPosition::bottom);
    EXPECT_TRUE(request.animated);
}

TEST(ScrollToBottom, DoesNothingWithoutALastRow) {
    ui::testing::TestEnvironment env;
    // An empty table and a table whose last section is empty both yield no request, even though
    // section 0 of the second one has five rows.
    for (const auto& counts : std::vector<std::vector<int>>{{}, {5, 0}}) {
        const auto rows = std::make_shared<Rows>();
        rows->counts = counts;
        std::vector<ui::TableView::ScrollRequest> requests;
        const auto table = makeTable(rows, requests);
        scrollToBottom(table, false);
        env.runUntilIdle();
        EXPECT_TRUE(requests.empty());
    }
    std::vector<ui::TableView::ScrollRequest> requests;
    // The table is freed before the queued work runs, and no request may come from it afterwards.
    auto gone = makeTable(std::make_shared<Rows>(), requests);
    scrollToBottom(gone, false);
    gone.reset();
    env.runUntilIdle();
    EXPECT_TRUE(requests.empty());
}

} // namespace
