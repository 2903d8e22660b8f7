#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "StatementsFixture.h"
#include "ui/controllers/NavigationController.h"

#include <algorithm>
#include <set>

namespace {

using namespace statementstest;

// A heavy card user's year of history answered in one reply over real HTTP: the list keeps only
// the cells that fit on screen, whatever the number of rows.
TEST_F(LiveStatementsTest, ALongHistoryScrollsFromTopToBottomWithTheCellsThatFit) {
    service->updateState([&](cardservice::IssuerState& state) {
        state.transactions = cardservice::TransactionBook::longHistory(virtualNow(env));
        state.transactionVariants.wholeRangeInOnePage = true;
    });
    const auto list = entrytest::makeScene<List>();
    ASSERT_TRUE(list);
    quelvarin::CardSectionListModelResponse year;
    year.header = "Last 12 Months";
    year.month = 12;
    list->filterArrayList = {year};
    app.window->setRootViewController(ui::NavigationController::create(list));
    settleScreens();
    ASSERT_TRUE(events.tap(list->filterView()));
    settleScreens();
    ASSERT_TRUE(tapText("Last 12 Months"));
    ASSERT_TRUE(awaitReplies(1, 300));
    settleScreens();
    ASSERT_GT(list->resultModel.size(), 9000u);

    const auto table = list->nuvTransactionListTableView();
    std::set<std::shared_ptr<ui::TableViewCell>> cells;
    std::size_t mostVisible = 0;
    std::string lastName;
    const double bottom = [&] {
        env.layout();
        return table->contentSize().height - table->bounds().height();
    }();
    for (double offset = 0;; offset = std::min(bottom, offset + 1500)) {
        events.scroll(table, {0, offset});
        env.layout();
        const auto visible = table->indexPathsForVisibleRows();
        mostVisible = std::max(mostVisible, visible.size());
        for (const auto& path : visible) {
            cells.insert(table->cellForRow(path));
        }
        if (offset >= table->contentSize().height - table->bounds().height()) {
            break;
        }
    }
    const auto names = visibleNames(*list);
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.back(), list->resultModel.back().description) << "reached the last row";
    EXPECT_LE(cells.size(), mostVisible + 4)
        << "cells made: " << cells.size() << ", on screen: " << mostVisible;
}

} // namespace
