/*
 * Exercises a table view whose rows, headers and footers size themselves: each row's height comes
 * from its cell's measure at the table's width, replacing a 60-point estimate as the row scrolls
 * into view. NoteCell measures and places a wrapped label inside fixed padding, Notes supplies one
 * NoteCell per text, and NotesFixture builds a 320 by 480 table of such rows, caches reference
 * heights from standalone cells, and checks after gestures that the visible cells, the table's row
 * rectangles and hit testing agree. Tests scroll, flick, jump, reload, resize and tap, then check
 * that rows stay end to end and that content on screen does not jump. The last tests size headers
 * and footers from their views and a row from layout constraints.
 */
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/graphics/TextMeasurer.h"
#include "ui/layout/LayoutConstraint.h"
#include "ui/lists/TableView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using ui::IndexPath;

// Space above and below the note inside its row.
constexpr double notePadding = 12;
// Space left and right of the note, so the note is 32 points narrower than its row.
constexpr double noteInset = 16;

ui::Font noteFont() {
    return ui::Font::systemFont(15);
}

/// A row showing a note of any length: a multi-line label inside fixed padding, sized from the
/// label's height for the row's width.
class NoteCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(NoteCell)
public:
    std::shared_ptr<ui::Label> note = ui::make<ui::Label>();

    // The height is the label's wrapped height at the width less both side insets, rounded up,
    // plus top and bottom padding; e.g. at 320 a note measuring 40.4 high at 288 makes a 12 + 41 +
    // 12 = 65-point row. A zero width falls back to the cell's own width.
    ui::Size sizeThatFits(ui::Size size) const override {
        const double width = size.width > 0 ? size.width : bounds().width();
        const double text = std::ceil(note->sizeThatFits({width - 2 * noteInset, 0}).height);
        return {width, notePadding + text + notePadding};
    }

protected:
    void didCreate() override {
        TableViewCell::didCreate();
        note->setNumberOfLines(0);
        note->setFont(noteFont());
        contentView()->addSubview(note);
    }
    void layoutSubviews() override {
        TableViewCell::layoutSubviews();
        const ui::Rect content = contentView()->bounds();
        // Places the label exactly where sizeThatFits measured it: 16 points in from the sides, 12
        // from top and bottom.
        note->setFrame(
            {noteInset, notePadding, content.width() - 2 * noteInset, content.height() - 2 * notePadding});
    }
};

/// Row i's note: one to a dozen lines, varied so that neighbours differ.
std::string noteText(int row) {
    // Between 1 and 23 words: row 0 has 1, row 2 has 15, row 4 has 6.
    const int words = 1 + (row * 7) % 23;
    std::string text = "Note " + std::to_string(row) + ":";
    for (int w = 0; w < words; ++w) {
        // Every third word, starting with the first, is the short one.
        text += (w % 3 == 0) ? " purchase" : " at the corner shop";
    }
    return text;
}

struct Notes : ui::TableViewDataSource, ui::TableViewDelegate {
    std::vector<std::string> texts;
    int numberOfSections(ui::TableView&) override { return 1; }
    int numberOfRowsInSection(ui::TableView&, int) override { return static_cast<int>(texts.size()); }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const IndexPath& indexPath) override {
        // When the dequeued cell is not a NoteCell the cast gives null, and the method returns
        // null without setting a text.
        auto cell = std::dynamic_pointer_cast<NoteCell>(table.dequeueReusableCell("Note", indexPath));
        if (!cell) {
            return nullptr;
        }
        cell->note->setText(texts[static_cast<std::size_t>(indexPath.row)]);
        return cell;
    }
};

/// A self-sizing table of 200 notes filling a phone screen below a bar.
struct NotesFixture {
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::TableView> table = ui::make<ui::TableView>(ui::Rect{0, 64, 320, 480});
    std::shared_ptr<Notes> notes = std::make_shared<Notes>();
    ui::testing::EventGenerator events;
    int cellsMade = 0;
    std::size_t mostRowsInView = 0;

    // A zero count gives an empty table, for tests that bring their own data source.
    explicit NotesFixture(int count = 200) {
        for (int i = 0; i < count; ++i) {
            notes->texts.push_back(noteText(i));
        }
        // The factory counts each cell created, for the reuse bound at the end of a test.
        table->registerCell("Note", [this] {
            ++cellsMade;
            return ui::make<NoteCell>();
        });
        // Automatic heights with an estimate: rows count as 60 points until their cells are
        // measured.
        table->setRowHeight(ui::TableView::automaticDimension);
        table->setEstimatedRowHeight(60);
        table->setDataSource(notes);
        table->setDelegate(notes);
        window->addSubview(table);
        env.layout();
    }

    /// What the cell's own measure gives for row `row` at `width`, from a cell outside any table.
    double fittingHeight(int row, double width) {
        // Results are cached by text and width, since the same rows are checked after every
        // gesture.
        const auto& text = notes->texts[static_cast<std::size_t>(row)];
        const auto known = fitted.find({text, width});
        if (known != fitted.end()) {
            return known->second;
        }
        auto cell = ui::make<NoteCell>();
        // The starting frame has the width being measured and an arbitrary 44-point height that
        // the fit replaces.
        cell->setFrame({0, 0, width, 44});
        cell->note->setText(text);
        return fitted[{text, width}] = cell->systemLayoutSizeFitting({width, 0}).height;
    }
    std::map<std::pair<std::string, double>, double> fitted;

    /// Checks what is on screen against what the table answers: cells at their rows' rectangles
    /// with their measured heights, end to end with no overlap or gap, covering the viewport, and
    /// a finger anywhere on the table landing on the cell `indexPathForRow` names.
    void expectConsistent() {
        const auto paths = table->indexPathsForVisibleRows();
        ASSERT_FALSE(paths.empty());
        // Records the most rows seen at once, the base of the cell count bound.
        mostRowsInView = std::max(mostRowsInView, paths.size());
        const double width = table->bounds().width();
        std::optional<double> previousEnd;
        for (const auto& indexPath : paths) {
            SCOPED_TRACE(indexPath.description());
            const auto cell = table->cellForRow(indexPath);
            ASSERT_TRUE(cell);
            const ui::Rect frame = cell->frame();
            // The cell must sit exactly where the table says its row is, at its measured height.
            EXPECT_EQ(frame, table->rectForRow(indexPath));
            EXPECT_EQ(frame.height(), fittingHeight(indexPath.row, width));
            // Rows touch with no spacing: each starts where the previous one ended.
            if (previousEnd) {
                EXPECT_EQ(frame.minY(), *previousEnd) << "rows meet, never overlap";
            }
            previousEnd = frame.maxY();
            EXPECT_EQ(table->indexPathForRow({width / 2, frame.midY()}), indexPath);
        }
        const ui::Rect visible = table->bounds();
        // The first row must start at or above the viewport's top, or at 0 when the table is
        // pulled past its top.
        EXPECT_LE(table->cellForRow(paths.front())->frame().minY(), std::max(0.0, visible.minY()));
        // The last row must reach the viewport's bottom, or the content's end when the content is
        // shorter.
        EXPECT_GE(*previousEnd, std::min(visible.maxY(), table->contentSize().height));
        // Probes the viewport every 37 points from 5 down, as a finger might land.
        for (double y = 5; y < visible.height(); y += 37) {
            // Hit testing runs through the window, so the point is converted to window coordinates
            // and, below, back to the table's.
            const ui::Point inWindow = table->convert(ui::Point{width / 2, visible.minY() + y}, nullptr);
            auto hit = window->hitTest(inWindow);
            // Climbs from the innermost view hit to the NoteCell holding it, or to null if there
            // is none.
            while (hit && !std::dynamic_pointer_cast<NoteCell>(hit)) {
                hit = hit->superview();
            }
            const auto underFinger = table->indexPathForRow(table->convertFrom(inWindow, nullptr));
            if (!underFinger) {
                // Where the table names no row, no cell may be under the finger.
                EXPECT_FALSE(hit);
                continue;
            }
            ASSERT_TRUE(hit) << "nothing drawn at " << y;
            // The loop above only stops on a NoteCell, so the cast holds; the cell drawn there
            // must be the row the table reports.
            EXPECT_EQ(table->indexPathForCell(*std::static_pointer_cast<ui::TableViewCell>(hit)),
                      underFinger);
        }
    }
    /// Flicks at `velocity` and checks the glide every few frames.
    void flickAndFollow(ui::Point velocity) {
        ASSERT_TRUE(events.flick(table, velocity));
        // Steps at 60 frames a second for at most 600 frames, ten seconds, checking every fourth
        // frame while the glide lasts.
        for (int frame = 0; frame < 600 && table->isDecelerating(); ++frame) {
            env.advance(1.0 / 60);
            if (frame % 4 == 0) {
                expectConsistent();
            }
        }
        expectConsistent();
        // A glide still running after ten seconds fails here.
        EXPECT_FALSE(table->isDecelerating());
    }
    // At or past the limit counts as at the end, so an overscroll does too.
    bool atBottom() const { return table->contentOffset().y >= table->maximumContentOffset().y; }
    bool atTop() const { return table->contentOffset().y <= table->minimumContentOffset().y; }
};

TEST(SelfSizingTable, TwoHundredNotesScrolledToTheEndAndBackStayConsistent) {
    NotesFixture f;
    f.expectConsistent();
    // A note's height is its padding and its wrapped text.
    const double wrapped =
        std::ceil(ui::TextMeasurer::boundingRect(noteText(2), noteFont(), 320 - 32).height());
    EXPECT_EQ(f.table->rectForRow({0, 2}).height(), 12 + wrapped + 12);
    // Row 2's fifteen words wrap to more than three lines.
    EXPECT_GT(wrapped, 3 * std::ceil(noteFont().lineHeight())) << "several lines";

    // Down: drags and flicks, as a thumb goes.
    for (int gesture = 0; gesture < 200 && !f.atBottom(); ++gesture) {
        // Every third gesture is a flick followed through its glide; the others are 350-point
        // drags, up to 200 gestures or until the end.
        if (gesture % 3 == 2) {
            f.flickAndFollow({0, -1800});
        } else {
            ASSERT_TRUE(f.events.drag(f.table, {0, -350}));
            f.expectConsistent();
        }
    }
    ASSERT_TRUE(f.atBottom());
    // Row 199's cell exists once the end of the content is in view.
    EXPECT_TRUE(f.table->cellForRow({0, 199}));
    // Back up.
    for (int gesture = 0; gesture < 200 && !f.atTop(); ++gesture) {
        if (gesture % 3 == 2) {
            f.flickAndFollow({0, 1800});
        } else {
            ASSERT_TRUE(f.events.drag(f.table, {0, 350}));
            f.expectConsistent();
        }
    }
    ASSERT_TRUE(f.atTop());
    EXPECT_TRUE(f.table->cellForRow({0, 0}));

    // Every row has been measured: the content is exactly the notes' heights.
    double total = 0;
    // Origins are running sums of the measured heights: row 1 starts at row 0's height, row 2
    // after the first two, and the final sum is the content height, so no 60-point estimate
    // remains.
    for (int row = 0; row < 200; ++row) {
        const double height = f.fittingHeight(row, 320);
        EXPECT_EQ(f.table->rectForRow({0, row}), (ui::Rect{0, total, 320, height}));
        total += height;
    }
    EXPECT_EQ(f.table->contentSize().height, total);
    // Cells made: those for the most rows on screen at once, and a few for rows on their way.
    EXPECT_LE(f.cellsMade, static_cast<int>(f.mostRowsInView) + 3);
}

TEST(SelfSizingTable, RowsAboveChangingHeightKeepTheVisibleContentInPlace) {
    NotesFixture f;
    // A jump to the middle: rows above are still counted with their estimate.
    ASSERT_TRUE(f.events.scroll(f.table, {0, 4000}));
    f.expectConsistent();
    // Each visible cell's note with its top in window coordinates, so positions compare across
    // changes of content offset.
    const auto onScreen = [&f] {
        std::vector<std::pair<std::string, double>> seen;
        for (const auto& cell : f.table->visibleCells()) {
            const auto note = std::static_pointer_cast<NoteCell>(cell)->note->text().value_or("");
            seen.emplace_back(note, cell->convert(cell->bounds(), nullptr).minY());
        }
        return seen;
    };

    // Finger moves of 20 points: rows coming in at the top are measured (none is 60 high), yet
    // everything already on screen moves exactly with the finger.
    for (int move = 0; move < 30; ++move) {
        const auto before = onScreen();
        const auto firstRow = f.table->indexPathsForVisibleRows().front();
        // The finger moves 20 points down, bringing earlier rows in at the top, whose measured
        // heights differ from their estimate.
        ASSERT_TRUE(f.events.drag(f.table, {0, 20}));
        f.expectConsistent();
        const auto after = onScreen();
        for (const auto& [note, y] : before) {
            const auto found =
                std::find_if(after.begin(), after.end(), [&](const auto& a) { return a.first == note; });
            if (found != after.end()) {
                // Every note still on screen sits exactly 20 points lower in the window.
                EXPECT_DOUBLE_EQ(found->second, y + 20) << note.substr(0, 9);
            }
        }
        if (move == 29) {
            // After the last move the top row is the same one or an earlier one.
            EXPECT_LT(f.table->indexPathsForVisibleRows().front().row, firstRow.row + 1);
        }
    }

    // Rows far above change their text and are reloaded (measured again when they come back):
    // nothing on screen moves.
    const auto before = onScreen();
    const auto firstRow = f.table->indexPathsForVisibleRows().front().row;
    std::vector<IndexPath> above;
    // Every second row from 0 up to two above the first visible row is shortened; the row just
    // above the viewport is left alone.
    for (int row = 0; row < firstRow - 1; row += 2) {
        f.notes->texts[static_cast<std::size_t>(row)] = "Short";
        above.push_back({0, row});
    }
    f.table->reloadRows(above);
    // Reloading rows out of view must not move anything on screen.
    EXPECT_EQ(onScreen(), before);
    f.expectConsistent();

    // A row on screen grows (an empty update measures again): the rows above it stay, those below
    // move down by the growth.
    const auto rowsAt = [&f] {
        std::map<int, double> seen;
        for (const auto& indexPath : f.table->indexPathsForVisibleRows()) {
            const auto cell = f.table->cellForRow(indexPath);
            seen[indexPath.row] = cell->convert(cell->bounds(), nullptr).minY();
        }
        return seen;
    };
    const auto visibleBefore = rowsAt();
    ASSERT_GE(visibleBefore.size(), 3u);
    // The second visible row grows, so at least the first visible row lies above it and the rest
    // below.
    const int grown = f.table->indexPathsForVisibleRows().front().row + 1;
    const double oldHeight = f.table->rectForRow({0, grown}).height();
    f.notes->texts[static_cast<std::size_t>(grown)] = noteText(grown) + noteText(grown);
    const auto cell = std::static_pointer_cast<NoteCell>(f.table->cellForRow({0, grown}));
    ASSERT_TRUE(cell);
    // The cell on screen gets the new text as well; the empty update below then measures it again.
    cell->note->setText(f.notes->texts[static_cast<std::size_t>(grown)]);
    f.table->beginUpdates();
    f.table->endUpdates();
    const double growth = f.table->rectForRow({0, grown}).height() - oldHeight;
    EXPECT_GT(growth, 0);
    for (const auto& [row, y] : rowsAt()) {
        if (visibleBefore.count(row)) {
            // Rows above the grown one keep their place; rows below move down by exactly the
            // growth.
            EXPECT_EQ(y, visibleBefore.at(row) + (row > grown ? growth : 0)) << row;
        }
    }
    f.expectConsistent();
}

TEST(SelfSizingTable, AWidthChangeMeasuresAgainAndScrollToRowLandsOnMeasuredRows) {
    NotesFixture f;
    // Jumps straight to row 150 without animation, past rows that still count with their estimate.
    f.table->scrollToRow({0, 150}, ui::TableView::ScrollPosition::top, false);
    f.expectConsistent();
    // The row lands exactly at the top: the offset equals its measured rectangle's top.
    EXPECT_EQ(f.table->contentOffset().y, f.table->rectForRow({0, 150}).minY());
    EXPECT_EQ(f.table->indexPathsForVisibleRows().front(), (IndexPath{0, 150}));

    // At 414 points wide, every row is measured again at the new width.
    f.table->setFrame({0, 64, 414, 480});
    f.env.layout();
    f.expectConsistent();
    EXPECT_EQ(f.table->rectForRow({0, 150}).height(), f.fittingHeight(150, 414));
    // Wider rows wrap to fewer lines.
    EXPECT_LT(f.fittingHeight(150, 414), f.fittingHeight(150, 320)) << "wider, fewer lines";

    f.table->scrollToRow({0, 199}, ui::TableView::ScrollPosition::bottom, false);
    f.expectConsistent();
    // The last row's bottom meets the viewport's bottom: offset = maxY - 480, which is also the
    // largest offset, so the content ends with row 199.
    EXPECT_EQ(f.table->contentOffset().y, f.table->rectForRow({0, 199}).maxY() - 480);
    EXPECT_EQ(f.table->contentOffset().y, f.table->maximumContentOffset().y);
}

TEST(SelfSizingTable, AScrollLeftWhenTheDataSourceIsGoneStopsQuietly) {
    NotesFixture f;
    ASSERT_TRUE(f.events.flick(f.table, {0, -3000}));
    // Drops the fixture's reference to the data source while the flick is still gliding.
    f.notes.reset();
    f.table->reloadData();
    f.env.advance(3);
    EXPECT_FALSE(f.table->isDecelerating());
    // After the reload the table reports no sections and keeps no cells.
    EXPECT_EQ(f.table->numberOfSections(), 0);
    EXPECT_TRUE(f.table->visibleCells().empty());
}

TEST(SelfSizingTable, ATapOnAGlidingTableStopsItAndSelectsNothing) {
    NotesFixture f;
    // Notes plus a count of selection callbacks.
    struct Selections : Notes {
        int selected = 0;
        void didSelectRowAt(ui::TableView&, const IndexPath&) override { ++selected; }
    };
    auto notes = std::make_shared<Selections>();
    // Same texts as the fixture, so the rows are unchanged and only selection counting is added.
    notes->texts = f.notes->texts;
    f.table->setDataSource(notes);
    f.table->setDelegate(notes);
    f.table->reloadData();
    ASSERT_TRUE(f.events.flick(f.table, {0, -2500}));
    // 0.2 seconds into a 2500-point-per-second flick the table is still gliding.
    f.env.advance(0.2);
    ASSERT_TRUE(f.table->isDecelerating());
    const auto row = f.table->indexPathsForVisibleRows().front();
    // This first tap only stops the glide: no selection, and the offset then stays put for a
    // second.
    ASSERT_TRUE(f.events.selectRow(f.table, row));
    EXPECT_FALSE(f.table->isDecelerating());
    EXPECT_EQ(notes->selected, 0);
    const double stopped = f.table->contentOffset().y;
    f.env.advance(1);
    EXPECT_EQ(f.table->contentOffset().y, stopped);
    // At rest, a tap selects.
    ASSERT_TRUE(f.events.selectRow(f.table, f.table->indexPathsForVisibleRows().front()));
    EXPECT_EQ(notes->selected, 1);
}

/// Section headers and footers with texts of several lengths, sized from their views.
struct Sections : Notes {
    // Odd sections get a long header, even ones "Today".
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int section) override {
        auto header = table.dequeueReusableHeaderFooterView("Header");
        header->textLabel()->setText(
            section % 2 ? "Earlier this month, grouped by the shop and the day of purchase" : "Today");
        return header;
    }
    std::shared_ptr<ui::View> viewForFooterInSection(ui::TableView& table, int section) override {
        auto footer = table.dequeueReusableHeaderFooterView("Header");
        // Footers reuse the "Header" identifier; their texts are 20, 60 and 100 characters for
        // sections 0 to 2.
        footer->textLabel()->setText(std::string(static_cast<std::size_t>(20 + 40 * section), 'x'));
        return footer;
    }
    // numberOfRowsInSection ignores the section, so each of the three sections holds every text.
    int numberOfSections(ui::TableView&) override { return 3; }
};

TEST(SelfSizingTable, HeadersAndFootersSizeFromTheirViews) {
    // An empty fixture table; Sections replaces Notes as data source and delegate.
    NotesFixture f(0);
    auto sections = std::make_shared<Sections>();
    sections->texts = {noteText(1), noteText(2), noteText(5)};
    f.table->registerHeaderFooterClass<ui::TableViewHeaderFooterView>("Header");
    // Headers and footers size themselves like the rows, starting from a 30-point estimate.
    f.table->setSectionHeaderHeight(ui::TableView::automaticDimension);
    f.table->setSectionFooterHeight(ui::TableView::automaticDimension);
    f.table->setEstimatedSectionHeaderHeight(30);
    f.table->setEstimatedSectionFooterHeight(30);
    f.table->setDataSource(sections);
    f.table->setDelegate(sections);
    f.table->reloadData();
    // Dragging to the bottom brings every header, row and footer into view, so each one is
    // measured.
    for (int gesture = 0; gesture < 50 && !f.atBottom(); ++gesture) {
        ASSERT_TRUE(f.events.drag(f.table, {0, -400}));
    }
    ASSERT_TRUE(f.atBottom());

    // Reference height of a standalone header-footer view showing a text at width 320.
    const auto expected = [](const std::string& text) {
        auto view = ui::make<ui::TableViewHeaderFooterView>();
        view->textLabel()->setText(text);
        return view->systemLayoutSizeFitting({320, 0}).height;
    };
    // Walks down the content: each section is its header, its three rows (at the heights the table
    // gives), then its footer, with nothing between.
    double y = 0;
    for (int s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        const double header =
            expected(s % 2 ? "Earlier this month, grouped by the shop and the day of purchase" : "Today");
        const double footer = expected(std::string(static_cast<std::size_t>(20 + 40 * s), 'x'));
        EXPECT_EQ(f.table->rectForHeaderInSection(s), (ui::Rect{0, y, 320, header}));
        y += header;
        for (int row = 0; row < 3; ++row) {
            EXPECT_EQ(f.table->rectForRow({s, row}).minY(), y);
            y += f.table->rectForRow({s, row}).height();
        }
        EXPECT_EQ(f.table->rectForFooterInSection(s), (ui::Rect{0, y, 320, footer}));
        y += footer;
    }
    EXPECT_GT(expected("Earlier this month, grouped by the shop and the day of purchase"), expected("Today"));
    // The content ends exactly after the last footer.
    EXPECT_EQ(f.table->contentSize().height, y);
}

/// A row whose multi-line label is pinned to the content view's edges by constraints: its height
/// comes from the constraint engine and the label's height for the width it gets.
class PinnedNoteCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(PinnedNoteCell)
public:
    std::shared_ptr<ui::Label> note = ui::make<ui::Label>();

protected:
    void didCreate() override {
        TableViewCell::didCreate();
        note->setNumberOfLines(0);
        note->setFont(noteFont());
        note->setTranslatesAutoresizingMaskIntoConstraints(false);
        const auto& content = contentView();
        content->addSubview(note);
        // Pins the label 16 points in from the sides and 11 from top and bottom; with no
        // sizeThatFits override, the row height comes from these constraints and the label's
        // wrapped height.
        ui::LayoutConstraint::activate({
            note->leadingAnchor().equalTo(content->leadingAnchor(), noteInset),
            note->trailingAnchor().equalTo(content->trailingAnchor(), -noteInset),
            note->topAnchor().equalTo(content->topAnchor(), 11),
            note->bottomAnchor().equalTo(content->bottomAnchor(), -11),
        });
    }
};

TEST(SelfSizingTable, ALabelPinnedByConstraintsSizesItsRowAtEachWidth) {
    // A long text with no spaces, measured below at each width.
    const std::string text(200, 'w');
    for (double width : {320.0, 414.0}) {
        SCOPED_TRACE(width);
        // A fresh fixture for each width, with no rows of its own.
        NotesFixture f(0);
        // Re-registers "Note" with a PinnedNoteCell factory; Pinned's static cast relies on
        // getting that class.
        f.table->registerCell("Note", [] { return ui::make<PinnedNoteCell>(); });
        struct Pinned : Notes {
            std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                            const IndexPath& indexPath) override {
                auto cell =
                    std::static_pointer_cast<PinnedNoteCell>(table.dequeueReusableCell("Note", indexPath));
                cell->note->setText(texts[static_cast<std::size_t>(indexPath.row)]);
                return cell;
            }
        };
        auto pinned = std::make_shared<Pinned>();
        pinned->texts = {text, "One line"};
        // The width is set before the data arrives, so the rows are measured at it.
        f.table->setFrame({0, 64, width, 480});
        f.table->setDataSource(pinned);
        f.table->reloadData();
        const double wrapped =
            std::ceil(ui::TextMeasurer::boundingRect(text, noteFont(), width - 2 * noteInset).height());
        // 11 + ceil(text height at width - 32) + 11; at 414 the label gets 382 points.
        EXPECT_EQ(f.table->rectForRow({0, 0}).height(), 11 + wrapped + 11);
        EXPECT_EQ(f.table->rectForRow({0, 1}).height(), 11 + std::ceil(noteFont().lineHeight()) + 11);
        // The one-line row starts where the long row ends.
        EXPECT_EQ(f.table->rectForRow({0, 1}).minY(), f.table->rectForRow({0, 0}).maxY());
    }
}

} // namespace
