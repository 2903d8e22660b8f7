/*
 * Tests a table view list through TableFixture, which puts a 320-by-200 table at y 64 in a key
 * window, backed by a Model that is both its data source and its delegate. Tests change the
 * model's fields and then call reloadData or the row and section update methods, so the table asks
 * the model again. Most checks are geometry worked out from 44-point rows: row rects, content
 * offsets and which rows have cells. RowCell counts its reuses to show that scrolling recycles a
 * fixed pool of cells. Table-driven tests run each named case on a fresh fixture and expect
 * listFaults on the window to give an empty string.
 */
#include "platform/ui/resources/ResourceTestSupport.h"
#include "testing/EventGenerator.h"
#include "testing/ListCheck.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Nib.h"
#include "ui/resources/NibRegistry.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using ui::IndexPath;

/// A row cell that counts its reuses and keeps a mark the data source never touches.
class RowCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(RowCell)
public:
    // Goes up once per prepareForReuse, so a cell's count shows how many times it moved to another
    // row.
    int reuses = 0;
    // Set by tests and cleared by nothing here, so it shows which earlier row a reused cell came
    // from.
    std::string mark;
    void prepareForReuse() override {
        // The base reset runs before the count goes up.
        TableViewCell::prepareForReuse();
        ++reuses;
    }
};

/// Rows are texts per section; heights come from a table of fixed values (automatic otherwise).
struct Model : ui::TableViewDataSource, ui::TableViewDelegate {
    // Starts as one empty section, so a fresh Model reports one section with zero rows.
    std::vector<std::vector<std::string>> sections{{}};
    // Only paths in this map get a fixed height; any other row gets nullopt from heightForRowAt
    // and the table decides.
    std::map<IndexPath, double> heights;
    // The same value is returned for every section; nullopt leaves the height to the table.
    std::optional<double> headerHeight;
    std::optional<double> footerHeight;
    // When false, viewForHeaderInSection returns null even if headerHeight is set, yet the header
    // height still takes space in the geometry.
    bool headers = false;
    // Counts calls to cellForRowAt, which shows how many rows the table configured.
    int cellRequests = 0;
    // Records select and deselect calls in order, as "select [s, r]" lines.
    std::vector<std::string> log;
    // Runs inside cellForRowAt before the dequeue, so a test can act while the table is in the
    // middle of a layout pass.
    std::function<void(ui::TableView&)> duringCell;
    /// Runs when a cell leaves the view (a field in it resigning may scroll the list, as the
    /// keyboard going away does).
    std::function<void(ui::TableView&)> onEndDisplaying;
    // willSelectRowAt refuses only this path; every other path is passed through unchanged.
    std::optional<IndexPath> refuseSelection;

    int numberOfSections(ui::TableView&) override { return static_cast<int>(sections.size()); }
    // The section must be a valid index into sections.
    int numberOfRowsInSection(ui::TableView&, int section) override {
        return static_cast<int>(sections[static_cast<std::size_t>(section)].size());
    }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const IndexPath& indexPath) override {
        ++cellRequests;
        if (duringCell) {
            duringCell(table);
        }
        // The dequeue takes the index path, so it hands back a cell for the "Row" identifier that
        // the fixture registers.
        auto cell = table.dequeueReusableCell("Row", indexPath);
        cell->textLabel()->setText(
            sections[static_cast<std::size_t>(indexPath.section)][static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
    std::optional<double> heightForRowAt(ui::TableView&, const IndexPath& indexPath) override {
        const auto found = heights.find(indexPath);
        // A path missing from heights gives nullopt, leaving the table's own row height in force.
        return found == heights.end() ? std::nullopt : std::optional<double>(found->second);
    }
    std::optional<double> heightForHeaderInSection(ui::TableView&, int) override { return headerHeight; }
    std::optional<double> heightForFooterInSection(ui::TableView&, int) override { return footerHeight; }
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override {
        if (!headers) {
            return nullptr;
        }
        auto header = table.dequeueReusableHeaderFooterView("Header");
        header->textLabel()->setText("Section " + std::to_string(section));
        return header;
    }
    void didEndDisplayingCell(ui::TableView& table, ui::TableViewCell&, const IndexPath&) override {
        if (onEndDisplaying) {
            onEndDisplaying(table);
        }
    }
    std::optional<IndexPath> willSelectRowAt(ui::TableView&, const IndexPath& indexPath) override {
        // Comparing an optional with a path is false when the optional is empty, so nothing is
        // refused by default.
        if (refuseSelection == indexPath) {
            return std::nullopt;
        }
        return indexPath;
    }
    void didSelectRowAt(ui::TableView&, const IndexPath& indexPath) override {
        log.push_back("select " + indexPath.description());
    }
    void didDeselectRowAt(ui::TableView&, const IndexPath& indexPath) override {
        log.push_back("deselect " + indexPath.description());
    }
};

// Makes the texts prefix + "0" up to prefix + (count - 1), for example "Row 0", "Row 1"; a count
// of zero gives an empty vector.
std::vector<std::string> rows(int count, const std::string& prefix = "Row ") {
    std::vector<std::string> texts;
    for (int i = 0; i < count; ++i) {
        texts.push_back(prefix + std::to_string(i));
    }
    return texts;
}

struct TableFixture {
    // Declared first, so it is built before the window it makes and destroyed after the other
    // members.
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    // Every offset in these tests is worked against this 200-point height; 20 rows of 44 make the
    // content 880 tall.
    std::shared_ptr<ui::TableView> table = ui::make<ui::TableView>(ui::Rect{0, 64, 320, 200});
    std::shared_ptr<Model> model = std::make_shared<Model>();
    // Counts calls to the "Row" factory, which happen only when no queued cell can be reused.
    int cellsMade = 0;

    explicit TableFixture(int count = 20) {
        model->sections = {rows(count)};
        table->registerCell("Row", [this] {
            ++cellsMade;
            return ui::make<RowCell>();
        });
        // The identifier that Model::viewForHeaderInSection dequeues.
        table->registerHeaderFooterClass<ui::TableViewHeaderFooterView>("Header");
        table->setRowHeight(44);
        table->setDataSource(model);
        table->setDelegate(model);
        window->addSubview(table);
        // Runs a layout pass, so the first rows already have cells when a test starts.
        env.layout();
    }
    std::shared_ptr<RowCell> cell(IndexPath indexPath) const {
        // Null for a row without a cell (off screen) or whose cell is not a RowCell.
        return std::dynamic_pointer_cast<RowCell>(table->cellForRow(indexPath));
    }
    // Dereferences the cell, so it is used only for rows that have a cell; a label with no text
    // reads as "".
    std::string text(IndexPath indexPath) const { return cell(indexPath)->textLabel()->text().value_or(""); }
};

// Both ends are included: range(0, 0, 4) gives five paths.
std::vector<IndexPath> range(int section, int first, int last) {
    std::vector<IndexPath> paths;
    for (int r = first; r <= last; ++r) {
        paths.push_back({section, r});
    }
    return paths;
}

TEST(TableView, OnlyRowsInTheViewportHaveCells) {
    TableFixture f;
    // 200 points show rows 0-4 (row 4 spans 176-220).
    EXPECT_EQ(f.table->indexPathsForVisibleRows(), range(0, 0, 4));
    // One request for each of the five visible rows and none for the rest.
    EXPECT_EQ(f.model->cellRequests, 5);
    EXPECT_TRUE(f.table->cellForRow({0, 4}));
    EXPECT_FALSE(f.table->cellForRow({0, 5}));
    EXPECT_FALSE(f.table->cellForRow({0, 99}));
    EXPECT_EQ(f.text({0, 3}), "Row 3");
    // Row 3 starts at 3 * 44 = 132 in content coordinates.
    EXPECT_EQ(f.cell({0, 3})->frame(), (ui::Rect{0, 132, 320, 44}));
    EXPECT_EQ(f.table->contentSize(), (ui::Size{320, 20 * 44}));
}

TEST(TableView, IndexPathForRowAnswersFromGeometry) {
    TableFixture f;
    f.model->sections = {rows(3), rows(4)};
    f.model->headerHeight = 30;
    // Header and footer space counts even though headers is false and no header view is built.
    f.model->footerHeight = 10;
    f.table->reloadData();
    // Section 0: header 0-30, rows 30-162, footer 162-172; section 1: header 172-202, rows from 202.
    struct Case {
        ui::Point point;
        std::optional<IndexPath> expected;
    };
    const Case cases[] = {
        {{5, 10}, std::nullopt},
        {{5, 30}, IndexPath{0, 0}},
        {{5, 73.9}, IndexPath{0, 0}},
        {{5, 74}, IndexPath{0, 1}},
        {{5, 165}, std::nullopt},
        {{5, 190}, std::nullopt},
        {{5, 202 + 44 * 3 + 1}, IndexPath{1, 3}},
        {{5, 2000}, std::nullopt},
        {{5, -1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point.y);
        EXPECT_EQ(f.table->indexPathForRow(c.point), c.expected);
    }
    EXPECT_EQ(f.table->rectForRow({1, 2}), (ui::Rect{0, 202 + 88, 320, 44}));
    EXPECT_EQ(f.table->rectForHeaderInSection(1), (ui::Rect{0, 172, 320, 30}));
    EXPECT_EQ(f.table->rectForSection(0), (ui::Rect{0, 0, 320, 172}));
    // A section that does not exist gives an empty rect instead of failing.
    EXPECT_EQ(f.table->rectForRow({5, 0}), ui::Rect{});
    // Rows off screen are answered too, though they have no cell.
    EXPECT_EQ(f.table->indexPathForRow({0, 202 + 44 * 3 + 1}), (IndexPath{1, 3}));
    EXPECT_FALSE(f.table->cellForRow({1, 3}));
}

TEST(TableView, ScrollingBringsRowsInAndReusesCellsThatKeepTheirState) {
    TableFixture f;
    f.cell({0, 0})->mark = "touched by row 0";
    // 440 = 10 * 44, so row 10 is the first row at the top.
    f.table->setContentOffset({0, 440});
    EXPECT_EQ(f.table->indexPathsForVisibleRows(), range(0, 10, 14));
    EXPECT_FALSE(f.table->cellForRow({0, 0}));
    // The five cells made at the start now serve rows 10-14: no new cell was built.
    EXPECT_EQ(f.cellsMade, 5);
    // The data source configured the text again, but the mark stays until someone clears it.
    EXPECT_EQ(f.text({0, 10}), "Row 10");
    EXPECT_EQ(f.cell({0, 10})->mark, "touched by row 0");
    EXPECT_EQ(f.cell({0, 10})->reuses, 1);
    EXPECT_EQ(f.cell({0, 14})->frame().y(), 14 * 44);

    ui::testing::EventGenerator events;
    EXPECT_TRUE(events.scroll(f.table, {0, 5000}));
    // A scroll of 5000 stops at the content end: 880 - 200 = 680.
    EXPECT_EQ(f.table->contentOffset(), (ui::Point{0, 20 * 44 - 200}));
    // 680 / 44 is about 15.5, so rows 15-19 show, with row 19 ending at 880.
    EXPECT_EQ(f.table->indexPathsForVisibleRows(), range(0, 15, 19));
    EXPECT_EQ(f.cellsMade, 5);
}

TEST(TableView, AJumpBackUpReusesTheCellsThatLeaveTheView) {
    TableFixture f(100);
    ui::testing::EventGenerator events;
    // Cells leave before others come in, whichever way the list moves.
    for (const int first : {45, 0, 70, 22}) {
        SCOPED_TRACE(first);
        EXPECT_TRUE(events.scroll(f.table, {0, first * 44.0}));
        EXPECT_EQ(f.table->indexPathsForVisibleRows(), range(0, first, first + 4));
        EXPECT_EQ(f.text({0, first}), "Row " + std::to_string(first));
    }
    // Each jump of many rows still reuses the same five cells, because the cells that leave return
    // to the queue before the new rows dequeue.
    EXPECT_EQ(f.cellsMade, 5);
}

TEST(TableView, SelfSizingRowsAreMeasuredWhenTheyComeIntoView) {
    TableFixture f;
    f.table->setRowHeight(ui::TableView::automaticDimension);
    f.table->setEstimatedRowHeight(50);
    // 120 characters, enough to wrap at the label width, so row 0 measures taller than one line.
    const std::string longText(120, 'x');
    f.model->sections = {rows(20)};
    f.model->sections[0][0] = longText;
    f.table->reloadData();

    const ui::Font font = ui::Font::systemFont(17);
    const double labelWidth = 320 - 2 * ui::TableViewCell::margin;
    const double wrapped = std::ceil(ui::TextMeasurer::boundingRect(longText, font, labelWidth).height());
    EXPECT_EQ(f.table->rectForRow({0, 0}).height(), 11 + wrapped + 11);
    EXPECT_EQ(f.table->rectForRow({0, 1}).height(), 44);
    // Row 19 has not been in view, so it still counts with the 50-point estimate.
    EXPECT_EQ(f.table->rectForRow({0, 19}).height(), 50);

    f.table->scrollToRow({0, 19}, ui::TableView::ScrollPosition::bottom, false);
    // Bringing it into view measures it, and the offset below is worked from the measured rect.
    EXPECT_EQ(f.table->rectForRow({0, 19}).height(), 44);
    EXPECT_EQ(f.table->contentOffset().y, f.table->rectForRow({0, 19}).maxY() - 200);
    EXPECT_TRUE(f.table->cellForRow({0, 19}));
}

TEST(TableView, ScrollToRowPlacesTheRowAndIsReported) {
    TableFixture f;
    std::vector<ui::TableView::ScrollRequest> requests;
    f.table->onScrollRequest = [&](const ui::TableView::ScrollRequest& request) {
        requests.push_back(request);
    };
    struct Case {
        ui::TableView::ScrollPosition position;
        double offset;
    };
    const Case cases[] = {{ui::TableView::ScrollPosition::top, 8 * 44},
                          {ui::TableView::ScrollPosition::middle, 8 * 44 + 22 - 100},
                          {ui::TableView::ScrollPosition::bottom, 9 * 44 - 200},
                          {ui::TableView::ScrollPosition::none, 9 * 44 - 200}};
    for (const auto& c : cases) {
        f.table->setContentOffset({0, 0});
        f.table->scrollToRow({0, 8}, c.position, true);
        EXPECT_EQ(f.table->contentOffset().y, c.offset);
    }
    f.table->scrollToRow({0, 19}, ui::TableView::ScrollPosition::top, false);
    // The top position for row 19 would need 836, which is more than the 680 the content allows.
    EXPECT_EQ(f.table->contentOffset().y, 20 * 44 - 200);
    f.table->scrollToRow({3, 0}, ui::TableView::ScrollPosition::top, false);
    // A row that does not exist leaves the offset unchanged.
    EXPECT_EQ(f.table->contentOffset().y, 20 * 44 - 200);
    // Four calls in the loop plus two after it, each one reported, including the call for the
    // missing row.
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_EQ(requests[0].position, ui::TableView::ScrollPosition::top);
    EXPECT_TRUE(requests[0].animated);
    EXPECT_EQ(requests[5].indexPath, (IndexPath{3, 0})) << "a row that does not exist is reported too";
}

TEST(TableView, ARowBroughtUpGoesBelowItsSectionsPinnedHeader) {
    TableFixture f;
    // Section 0 takes 30 + 10 * 44 = 470, so section 1's header spans 470-500 and its rows start
    // at 500; the top position then gives 632 - 30 = 602.
    f.model->sections = {rows(10), rows(10)};
    f.model->headers = true;
    f.model->headerHeight = 30;
    f.table->reloadData();
    for (const auto position : {ui::TableView::ScrollPosition::top, ui::TableView::ScrollPosition::none}) {
        // Row 3 of section 1 starts at 632: its top lies under the header pinned at 640.
        f.table->setContentOffset({0, 640});
        f.table->scrollToRow({1, 3}, position, false);
        f.env.layout();
        EXPECT_EQ(f.table->contentOffset().y, f.table->rectForRow({1, 3}).minY() - 30);
        EXPECT_EQ(f.table->headerView(1)->frame().maxY(), f.cell({1, 3})->frame().minY());
    }
    f.table->setContentOffset({0, 0});
    f.table->scrollToRow({1, 0}, ui::TableView::ScrollPosition::top, false);
    // Row 0 of section 1 is brought up together with its header, to 470.
    EXPECT_EQ(f.table->contentOffset().y, f.table->rectForHeaderInSection(1).minY()) << "the section's top";
}

// A cell leaving the view may run code that scrolls the list (a field in it resigning hides the
// keyboard, which puts the offset back): whatever the change, no cell stays behind for a row the
// list has replaced, dropped or closed.
TEST(TableView, ACellLeavingTheViewThatScrollsTheListLeavesNoCellBehind) {
    struct Case {
        const char* name;
        std::function<void(TableFixture&)> change;
    };
    const Case cases[] = {
        {"reloadRows",
         [](TableFixture& f) {
             f.table->reloadRows({{1, 1}});
         }},
        {"reloadSections",
         [](TableFixture& f) {
             f.model->sections[1] = rows(3);
             f.table->reloadSections({1});
         }},
        {"deleteRows",
         [](TableFixture& f) {
             f.model->sections[1].erase(f.model->sections[1].begin() + 1);
             f.table->deleteRows({{1, 1}});
         }},
        {"reloadData", [](TableFixture& f) { f.table->reloadData(); }},
    };
    for (const auto& c : cases) {
        TableFixture f;
        // Three sections, so the reloads and deletes act on the middle section while rows of the
        // other sections stay around it.
        f.model->sections = {rows(6), rows(6), rows(6)};
        f.table->reloadData();
        f.table->setContentOffset({0, 300});
        f.env.layout();
        // Set only after the setup scrolling, so only the change under test triggers the scroll to
        // 250; it is cleared before the last layout.
        f.model->onEndDisplaying = [](ui::TableView& table) { table.setContentOffset({0, 250}); };
        c.change(f);
        f.model->onEndDisplaying = nullptr;
        f.env.layout();
        EXPECT_EQ(ui::testing::listFaults(*f.window), "") << c.name;
        std::size_t shown = 0;
        // Counts every cell among the table's subviews; a cell left for a replaced or dropped row
        // would make this larger than visibleCells.
        for (const auto& subview : f.table->subviews()) {
            shown += std::dynamic_pointer_cast<ui::TableViewCell>(subview) ? 1 : 0;
        }
        EXPECT_EQ(shown, f.table->visibleCells().size()) << c.name;
        // The offset set from inside the callback is the one that stays.
        EXPECT_EQ(f.table->contentOffset().y, 250) << c.name;
    }
}

TEST(TableView, ContentThatShrinksPastTheOffsetBringsItBackToTheEnd) {
    TableFixture f;
    // Starts at the content end: 880 - 200 = 680.
    f.table->setContentOffset({0, 20 * 44 - 200});
    // The model shrinks before deleteRows, so the counts the table reads back agree with the
    // deletion.
    f.model->sections[0].resize(10);
    f.table->deleteRows(range(0, 10, 19));
    // Ten rows make 440 of content, so the offset is pulled back to 440 - 200 = 240.
    EXPECT_EQ(f.table->contentOffset().y, 10 * 44 - 200);
    f.model->sections[0].resize(3);
    f.table->reloadSections({0});
    // Three rows make 132, less than the 200-point view, so the offset goes to 0.
    EXPECT_EQ(f.table->contentOffset().y, 0) << "content that fits: the top";
    EXPECT_TRUE(f.cell({0, 0}));
}

TEST(TableView, ASectionReloadedAboveTheFirstRowInViewKeepsTheOffset) {
    TableFixture f;
    f.model->sections = {{}, rows(20)};
    f.table->reloadData();
    f.table->setContentOffset({0, 100});
    f.model->sections[0] = rows(4);
    f.table->reloadSections({0});
    // 4 * 44 = 176 points now sit above section 1, yet the offset stays where it was.
    EXPECT_EQ(f.table->contentOffset().y, 100) << "the section opened pushes nothing";
}

// A section reloaded with as many rows as before forgets their measures: those above the view count
// with their estimate again, and the rows in view stay where they are on screen.
TEST(TableView, ASectionReloadedAboveTheViewThatKeepsItsRowsLeavesTheRowsInViewInPlace) {
    struct Case {
        const char* name;
        std::function<void(ui::TableView&)> reload;
    };
    const Case cases[] = {
        {"alone", [](ui::TableView& table) { table.reloadSections({0}); }},
        {"in a batch",
         [](ui::TableView& table) {
             table.beginUpdates();
             table.reloadSections({0});
             table.endUpdates();
         }},
    };
    for (const auto& c : cases) {
        TableFixture f;
        f.table->setRowHeight(ui::TableView::automaticDimension);
        // Rows that were never measured count as 80 points, against the 44 a one-line row
        // measures.
        f.table->setEstimatedRowHeight(80);
        f.model->sections = {rows(10), rows(20)};
        f.model->headers = true;
        f.model->headerHeight = 30;
        f.table->reloadData();
        // A finger takes the list into the second section: the first one's rows are measured on the way.
        ui::testing::EventGenerator events;
        // A finger moving up 560 points scrolls the list down past section 0, so its rows are
        // measured as they pass.
        ASSERT_TRUE(events.drag(f.table, {0, -560})) << c.name;
        f.env.layout();
        ASSERT_EQ(f.table->rectForRow({0, 9}).height(), 44) << c.name;
        const auto inView = f.table->indexPathsForVisibleRows();
        ASSERT_FALSE(inView.empty()) << c.name;
        ASSERT_EQ(inView.front().section, 1) << c.name;
        // Where each row's top shows in the window.
        const auto shownAt = [&](const IndexPath& indexPath) {
            const auto cell = f.cell(indexPath);
            // A row with no cell gives -1, so a lost cell shows up as a different position.
            return cell ? cell->convert(ui::Point{0, 0}, nullptr).y : -1.0;
        };
        std::vector<double> onScreen;
        for (const auto& indexPath : inView) {
            onScreen.push_back(shownAt(indexPath));
        }

        c.reload(*f.table);
        f.env.layout();
        // Rows above the view go back from 44 to 80, making the content above taller; the rows in
        // view can stay still on screen only if the offset grows by the same amount.
        EXPECT_EQ(f.table->rectForRow({0, 9}).height(), 80) << c.name << ": the estimate again";
        EXPECT_EQ(f.table->indexPathsForVisibleRows(), inView) << c.name;
        for (std::size_t i = 0; i < inView.size(); ++i) {
            EXPECT_EQ(shownAt(inView[i]), onScreen[i]) << c.name << " " << inView[i].description();
        }
        EXPECT_EQ(ui::testing::listFaults(*f.window), "") << c.name;
    }
}

/// Gives the list sections of `counts` 44-point rows (`heights` for some) under 30-point pinned
/// headers, then a finger brings it to `offset`.
void arrangeSections(TableFixture& f, const std::vector<int>& counts, double offset,
                     const std::map<IndexPath, double>& heights = {}) {
    // Replaces every section and the whole height table, so one fixture can be set up from
    // scratch.
    f.model->sections.clear();
    for (const int count : counts) {
        f.model->sections.push_back(rows(count));
    }
    f.model->heights = heights;
    f.model->headers = true;
    f.model->headerHeight = 30;
    f.table->reloadData();
    ui::testing::EventGenerator events;
    // ASSERT here only leaves this helper, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_TRUE(events.scroll(f.table, {0, offset}));
    f.env.layout();
    // Checks that the scroll reached the offset exactly and was not stopped short at the content
    // end.
    ASSERT_EQ(f.table->contentOffset().y, offset);
}

// An update that moves the rows on screen (rows going above the view, the content shrinking past the
// offset) may bring a section's rows up under its own pinned header, where the section looks open
// and empty: the list then shows the section's first row below the header.
TEST(TableView, AnUpdateThatMovesTheRowsLeavesNoOpenSectionUnderItsOwnHeader) {
    struct Case {
        const char* name;
        std::vector<int> counts;
        std::map<IndexPath, double> heights;
        double offset;
        std::function<void(TableFixture&)> update;
        /// The one-row section that comes to rest under its header.
        int section;
    };
    const Case cases[] = {
        {"rows deleted at the end",
         {10, 1, 5},
         {},
         594,
         [](TableFixture& f) {
             f.model->sections[2].resize(3);
             f.table->deleteRows({{2, 3}, {2, 4}});
         },
         1},
        {"a section closed at the end",
         {10, 1, 3, 4},
         {},
         712,
         [](TableFixture& f) {
             f.model->sections[3].clear();
             f.table->beginUpdates();
             f.table->reloadSections({3});
             f.table->endUpdates();
         },
         1},
        {"a row in view shortened at the end",
         {10, 1, 3},
         {{{2, 2}, 132}},
         594,
         [](TableFixture& f) {
             f.model->heights[{2, 2}] = 44;
             f.table->reloadRows({{2, 2}});
         },
         1},
        {"everything reloaded at the end",
         {10, 1, 5},
         {},
         594,
         [](TableFixture& f) {
             f.model->sections[2].resize(3);
             f.table->reloadData();
         },
         1},
        {"a section closed above the view",
         {3, 10, 1, 10},
         {},
         540,
         [](TableFixture& f) {
             f.model->sections[0].clear();
             f.table->reloadSections({0});
         },
         2},
    };
    for (const auto& c : cases) {
        TableFixture f;
        ASSERT_NO_FATAL_FAILURE(arrangeSections(f, c.counts, c.offset, c.heights)) << c.name;
        c.update(f);
        f.env.layout();
        const auto header = f.table->headerView(c.section);
        const auto first = f.cell({c.section, 0});
        ASSERT_TRUE(header && first) << c.name;
        // The section's only row starts exactly where its header ends.
        EXPECT_EQ(header->frame().maxY(), first->frame().minY()) << c.name << ": the row under its header";
        EXPECT_EQ(f.table->contentOffset().y, f.table->rectForHeaderInSection(c.section).minY())
            << c.name << ": the section's top";
        EXPECT_EQ(ui::testing::listFaults(*f.window), "") << c.name;
    }
}

// Where a finger leaves the list is the cardholder's choice, a section's row under its header
// included; updates that move nothing on screen keep it.
TEST(TableView, ARowAFingerLeftUnderItsHeaderStaysThere) {
    TableFixture f;
    // Section 2's three rows end the content at 706, so 506 is the end; at 506, section 1's row
    // (500-544) is partly under its header.
    ASSERT_NO_FATAL_FAILURE(arrangeSections(f, {10, 1, 3}, 506));
    const auto underHeader = [&] {
        const auto header = f.table->headerView(1);
        const auto first = f.cell({1, 0});
        return header && first && header->frame().maxY() > first->frame().minY();
    };
    EXPECT_TRUE(underHeader());
    EXPECT_EQ(ui::testing::listFaults(*f.window), "") << "ordinary scrolling";
    // Neither reload changes the content's height, so nothing on screen moves and the offset the
    // finger left stays.
    f.table->reloadRows({{2, 1}});
    f.table->reloadSections({0});
    f.env.layout();
    EXPECT_EQ(f.table->contentOffset().y, 506);
    EXPECT_TRUE(underHeader());
    EXPECT_EQ(ui::testing::listFaults(*f.window), "");
}

TEST(TableView, InsertDeleteAndReloadKeepCellsWithTheirRows) {
    TableFixture f;
    std::vector<ui::TableView::Update> updates;
    f.table->onUpdate = [&](const ui::TableView::Update& update) { updates.push_back(update); };
    auto second = f.cell({0, 1});
    f.model->sections[0].insert(f.model->sections[0].begin(), "New");
    f.table->insertRows({{0, 0}});
    EXPECT_EQ(f.text({0, 0}), "New");
    // The cell that showed old row 1 is the same object at row 2 after the insertion.
    EXPECT_EQ(f.table->cellForRow({0, 2}), second);
    EXPECT_EQ(f.table->numberOfRowsInSection(0), 21);

    f.model->sections[0].erase(f.model->sections[0].begin() + 2);
    // Index 2 now holds the old "Row 1", so deleting it brings "Row 2" back to index 2.
    f.table->deleteRows({{0, 2}});
    EXPECT_EQ(f.text({0, 2}), "Row 2");

    f.model->sections[0][1] = "Changed";
    const int before = f.model->cellRequests;
    f.table->reloadRows({{0, 1}});
    EXPECT_EQ(f.text({0, 1}), "Changed");
    // A reload asks the data source for exactly one new cell.
    EXPECT_EQ(f.model->cellRequests, before + 1);

    ASSERT_EQ(updates.size(), 3u);
    EXPECT_EQ(updates[0].kind, ui::TableView::Update::Kind::insertRows);
    // One update for each call, in order; the third is the reload of row 1.
    EXPECT_EQ(updates[2].indexPaths, (std::vector<IndexPath>{{0, 1}}));
}

TEST(TableView, BatchUpdatesApplyTogether) {
    TableFixture f;
    // Delete the old row 1 and insert a row at the new index 0, as one change.
    f.model->sections[0].erase(f.model->sections[0].begin() + 1);
    f.model->sections[0].insert(f.model->sections[0].begin(), "First");
    // Taken after the model changed but before the table heard of it, so this is still the cell
    // showing "Row 2".
    auto oldRow2 = f.cell({0, 2});
    f.table->beginUpdates();
    f.table->insertRows({{0, 0}});
    // Inside the batch, the delete uses the old index and the insert uses the new one.
    f.table->deleteRows({{0, 1}});
    f.table->endUpdates();
    EXPECT_EQ(f.text({0, 0}), "First");
    EXPECT_EQ(f.text({0, 1}), "Row 0");
    // The row that neither change touched keeps its cell.
    EXPECT_EQ(f.table->cellForRow({0, 2}), oldRow2);
    EXPECT_EQ(f.text({0, 2}), "Row 2");
}

TEST(TableView, ChangesTheDataSourceDoesNotMatchReloadEverything) {
    TableFixture f;
    f.model->sections[0].resize(3);
    // The table expects 20 + 1 = 21 rows but the model has 3, so it reloads everything from the
    // model.
    f.table->insertRows({{0, 0}});
    EXPECT_EQ(f.table->numberOfRowsInSection(0), 3);
    EXPECT_EQ(f.table->indexPathsForVisibleRows(), range(0, 0, 2));
}

TEST(TableView, SectionsCanBeInsertedDeletedAndReloaded) {
    TableFixture f(2);
    f.model->sections.push_back(rows(2, "B"));
    // The new section is pushed onto the model before insertSections, so the counts agree.
    f.table->insertSections({1});
    EXPECT_EQ(f.table->numberOfSections(), 2);
    EXPECT_EQ(f.text({1, 1}), "B1");
    f.model->sections[1] = rows(3, "C");
    f.table->reloadSections({1});
    EXPECT_EQ(f.text({1, 2}), "C2");
    f.model->sections.erase(f.model->sections.begin());
    f.table->deleteSections({0});
    EXPECT_EQ(f.table->numberOfSections(), 1);
    // After section 0 is deleted, the C section is read back at index 0.
    EXPECT_EQ(f.text({0, 0}), "C0");
}

TEST(TableView, AReloadAskedForDuringLayoutRunsAfterThePass) {
    TableFixture f;
    int reloads = 0;
    f.model->duringCell = [&](ui::TableView& table) {
        // Reloads only the first time, because the layout that follows asks for cells again and
        // would otherwise reload on every pass.
        if (reloads++ == 0) {
            f.model->sections = {rows(2)};
            table.reloadData();
        }
    };
    f.table->setContentOffset({0, 44});
    EXPECT_EQ(f.table->numberOfRowsInSection(0), 2);
    // The two rows fit: the offset comes back to the top with them.
    EXPECT_EQ(f.table->contentOffset().y, 0);
    EXPECT_EQ(f.table->indexPathsForVisibleRows(), range(0, 0, 1));
    EXPECT_EQ(f.text({0, 1}), "Row 1");
}

TEST(TableView, HeadersComeFromTheDelegateAndStickInThePlainStyle) {
    TableFixture f;
    f.model->sections = {rows(10), rows(10)};
    f.model->headers = true;
    f.table->reloadData();
    auto header = std::dynamic_pointer_cast<ui::TableViewHeaderFooterView>(f.table->headerView(0));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->textLabel()->text(), "Section 0");
    // A self-sizing header-footer view: 8 + its label's line + 8.
    EXPECT_EQ(f.table->rectForHeaderInSection(0).height(),
              8 + std::ceil(ui::Font::systemFont(17).lineHeight()) + 8);
    // Section 0's header and its 440 points of rows already fill the 200-point view, so section 1
    // has no header view.
    EXPECT_FALSE(f.table->headerView(1));

    f.table->setContentOffset({0, 100});
    // The pinned header follows the offset while its rect in content stays at 0.
    EXPECT_EQ(f.table->headerView(0)->frame().y(), 100);
    EXPECT_EQ(f.table->rectForHeaderInSection(0).y(), 0);
}

TEST(TableView, ATapOnARowSelectsItThroughTheDelegate) {
    TableFixture f;
    ui::testing::EventGenerator events;
    events.selectRow(f.table, {0, 2});
    events.selectRow(f.table, {0, 3});
    f.model->refuseSelection = IndexPath{0, 1};
    events.selectRow(f.table, {0, 1});
    // Selecting row 3 deselects row 2 first; the refused row 1 logs nothing and leaves row 3
    // selected.
    EXPECT_EQ(f.model->log, (std::vector<std::string>{"select [0, 2]", "deselect [0, 2]", "select [0, 3]"}));
    EXPECT_EQ(f.table->indexPathForSelectedRow(), (IndexPath{0, 3}));
    EXPECT_TRUE(f.cell({0, 3})->isSelected());
    EXPECT_FALSE(f.cell({0, 2})->isSelected());

    // Row 12 has no cell, so the generator reports a nonfatal failure with this message.
    EXPECT_NONFATAL_FAILURE(events.selectRow(f.table, {0, 12}), "no row [0, 12] on screen");
    f.table->setAllowsSelection(false);
    events.selectRow(f.table, {0, 0});
    // With selection off, the tap adds nothing to the log.
    EXPECT_EQ(f.model->log.size(), 3u);
}

TEST(TableView, ProgrammaticSelectionTellsNoDelegate) {
    TableFixture f;
    f.table->selectRow({0, 12}, false, ui::TableView::ScrollPosition::top);
    EXPECT_TRUE(f.model->log.empty());
    // The top position puts row 12 at 12 * 44 = 528.
    EXPECT_EQ(f.table->contentOffset().y, 12 * 44);
    EXPECT_TRUE(f.cell({0, 12})->isSelected());
    f.table->deselectRow({0, 12}, false);
    EXPECT_FALSE(f.table->indexPathForSelectedRow());
}

TEST(TableView, AButtonInACellTakesTheTapInsteadOfTheRow) {
    TableFixture f;
    // Sits inside the 44-point row: y 5 to 39 in the content view.
    auto button = ui::make<ui::Button>(ui::Rect{200, 5, 100, 34});
    f.cell({0, 1})->contentView()->addSubview(button);
    int taps = 0;
    button->addTarget([&](ui::Control&) { ++taps; }, ui::ControlEvents::touchUpInside);
    ui::testing::EventGenerator events;
    events.tap(button);
    EXPECT_EQ(taps, 1);
    // No select was logged, so the row never took the tap.
    EXPECT_TRUE(f.model->log.empty());
}

/// A cell built by a nib: awakeFromNib marks it.
class NibCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NibCell)
public:
    bool awoken = false;
    // Sets the flag after the base call, which shows the factory did wake the cell.
    void awakeFromNib() override {
        TableViewCell::awakeFromNib();
        awoken = true;
    }
};

TEST(TableView, CellsRegisteredWithANibComeFromItsFirstCell) {
    TableFixture f(0);
    const char* bundle = "com.example.lists";
    // The factory returns a plain View before the cell, so the table must look past the first
    // object to find a cell.
    ui::NibRegistry::add(bundle, "RowCell", [](const std::shared_ptr<foundation::Object>&) {
        auto cell = ui::make<NibCell>();
        // The factory wakes the cell itself.
        cell->awakeFromNib();
        return std::vector<std::shared_ptr<foundation::Object>>{ui::make<ui::View>(), cell};
    });
    ui::NibRegistry::add(bundle, "NoCell", [](const std::shared_ptr<foundation::Object>&) {
        return std::vector<std::shared_ptr<foundation::Object>>{ui::make<ui::View>()};
    });
    const auto resources = ui::test::makeBundle(f.env.dataFolder(), bundle);
    f.table->registerNib(ui::Nib::create("RowCell", resources), "Row");
    f.table->registerNib(ui::Nib::create("NoCell", resources), "Empty");
    f.model->sections = {rows(2)};
    f.table->reloadData();
    auto cell = std::dynamic_pointer_cast<NibCell>(f.table->cellForRow({0, 1}));
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->awoken);
    EXPECT_EQ(cell->reuseIdentifier(), "Row");
    // Without an index path nothing is built for "Empty"; with one at 700, a cell is still
    // returned.
    EXPECT_FALSE(f.table->dequeueReusableCell("Empty"));
    EXPECT_TRUE(f.table->dequeueReusableCell("Empty", {0, 0}));
    // Registering null for "Row" leaves the no-path dequeue with nothing to return.
    f.table->registerNib(nullptr, "Row");
    EXPECT_FALSE(f.table->dequeueReusableCell("Row"));
    // The registry is reached through static calls, so entries are removed to keep them from
    // reaching other tests.
    ui::NibRegistry::remove(bundle, "RowCell");
    ui::NibRegistry::remove(bundle, "NoCell");
}

TEST(TableView, NothingLeaksOnceTheTableLeavesItsWindow) {
    std::weak_ptr<ui::TableView> table;
    std::vector<std::weak_ptr<ui::TableViewCell>> cells;
    std::weak_ptr<Model> model;
    {
        TableFixture f;
        // Scrolling away and back sends cells through the reuse queue, which the check below
        // relies on.
        f.table->setContentOffset({0, 300});
        f.table->setContentOffset({0, 0});
        for (const auto& cell : f.table->visibleCells()) {
            cells.push_back(cell);
        }
        EXPECT_GT(f.table->queuedCellCount("Row"), 0u);
        table = f.table;
        model = f.model;
        f.table->removeFromSuperview();
        // Once the window's subview and this pointer are gone, the table and its visible cells
        // must go too.
        f.table.reset();
        EXPECT_TRUE(table.expired());
        for (const auto& cell : cells) {
            EXPECT_TRUE(cell.expired());
        }
    }
    // The model outlives the table until the fixture ends, showing the table holds nothing that
    // keeps it alive afterwards.
    EXPECT_TRUE(model.expired());
}

} // namespace
