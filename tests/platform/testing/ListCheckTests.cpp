#include "testing/EventGenerator.h"
#include "testing/ListCheck.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// Two sections of ten 44-point rows under 30-point headers, and a button beside the table.
struct Rows : ui::TableViewDataSource, ui::TableViewDelegate {
    int numberOfSections(ui::TableView&) override { return 2; }
    int numberOfRowsInSection(ui::TableView&, int) override { return 10; }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const ui::IndexPath& indexPath) override {
        return table.dequeueReusableCell("Row", indexPath);
    }
    std::optional<double> heightForHeaderInSection(ui::TableView&, int) override { return 30; }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView&, int) override {
        return ui::make<ui::View>();
    }
};

struct ListFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::TableView> table = ui::make<ui::TableView>(ui::Rect{0, 64, 375, 300});
    std::shared_ptr<Rows> rows = std::make_shared<Rows>();
    std::shared_ptr<ui::Button> button = ui::make<ui::Button>(ui::Rect{20, 400, 120, 44});

    ListFixture() {
        table->setRowHeight(44);
        table->setDataSource(rows);
        table->setDelegate(rows);
        window->addSubview(table);
        window->addSubview(button);
        env.layout();
    }
};

TEST(ListCheck, NamesWhatAListShowsThatIsNotItsOwn) {
    struct Case {
        const char* name;
        std::function<void(ListFixture&)> arrange;
        const char* fault;
    };
    const Case cases[] = {
        {"a cell for no row",
         [](ListFixture& f) {
             f.table->addSubview(ui::make<ui::TableViewCell>(ui::Rect{0, 30, 375, 44}));
         },
         "for no row it has"},
        {"two cells over one row",
         [](ListFixture& f) {
             f.table->cellForRow({0, 1})->setFrame(f.table->cellForRow({0, 0})->frame());
         },
         "over one another"},
        {"a header over its first row with the section's top in view",
         [](ListFixture& f) {
             auto frame = f.table->headerView(0)->frame();
             frame.origin.y += 20;
             f.table->headerView(0)->setFrame(frame);
         },
         "pins the header of section 0 over its first row"},
    };
    for (const auto& c : cases) {
        ListFixture f;
        EXPECT_EQ(ui::testing::listFaults(*f.window), "") << c.name;
        c.arrange(f);
        EXPECT_NE(ui::testing::listFaults(*f.window).find(c.fault), std::string::npos) << c.name;
    }
}

TEST(ListCheck, AGestureInAWindowWhoseListShowsACellForNoRowFails) {
    ListFixture f;
    f.table->addSubview(ui::make<ui::TableViewCell>(ui::Rect{0, 30, 375, 44}));
    ui::testing::EventGenerator events;
    EXPECT_NONFATAL_FAILURE(events.tap(f.button), "lists show what they do not have");
}

/// The table's one-row section 1 (its row at 500 to 544, its header's place at 470) once rows at
/// the end went while the list rested there, with the row's cell then moved up by `rise` under the
/// header; a finger brings the list to `fingerOffset` between the two when given.
std::string faultsOfARowUnderItsHeader(double rise, std::optional<double> fingerOffset) {
    struct OneRowSection : Rows {
        int shortened = 5;
        int numberOfRowsInSection(ui::TableView&, int section) override {
            return section == 0 ? 10 : section == 1 ? 1 : shortened;
        }
        int numberOfSections(ui::TableView&) override { return 3; }
    };
    ListFixture f;
    f.table->setFrame({0, 64, 375, 200});
    const auto rows = std::make_shared<OneRowSection>();
    f.table->setDataSource(rows);
    f.table->setDelegate(rows);
    f.table->reloadData();
    f.table->setContentOffset({0, f.table->maximumContentOffset().y});
    f.env.layout();
    rows->shortened = 3;
    f.table->deleteRows({{2, 3}, {2, 4}});
    if (fingerOffset) {
        ui::testing::EventGenerator events;
        EXPECT_TRUE(events.scroll(f.table, {0, *fingerOffset}));
    }
    f.env.layout();
    const auto header = f.table->headerView(1);
    const auto row = f.table->cellForRow({1, 0});
    if (!header || !row) {
        return "section 1 is not in view";
    }
    auto frame = row->frame();
    frame.origin.y = header->frame().minY() - rise;
    row->setFrame(frame);
    return ui::testing::listFaults(*f.window);
}

// The header is pinned (the section's top has scrolled past), its only row's top under it: the section
// looks open and empty. Left so by an update, that is the list's fault; by a finger, it is scrolling.
TEST(ListCheck, ARowAnUpdateLeavesUnderItsOwnPinnedHeaderIsNamed) {
    EXPECT_NE(faultsOfARowUnderItsHeader(16, std::nullopt).find("under its pinned header"),
              std::string::npos);
    EXPECT_EQ(faultsOfARowUnderItsHeader(16, 480), "");
}

TEST(ListCheck, AHeaderPinnedOnceItsSectionsTopHasScrolledPastIsTheLists) {
    ListFixture f;
    for (const double offset : {10.0, 100.0, 500.0}) {
        f.table->setContentOffset({0, offset});
        f.env.layout();
        EXPECT_EQ(ui::testing::listFaults(*f.window), "") << offset;
    }
}

} // namespace
