/*
 * Exercises the keyboard manager against a scrolling form. The fixture puts a full-window table in
 * a key window, with thirty 70-point rows that each hold one text field, and switches the shared
 * manager on before the first layout. Tests focus a field by typing or tapping, then check which
 * way the manager made room. Either it scrolled the table, which shows in scrolledView, the bottom
 * content inset and the offset, or it moved an enclosing view, which shows in movedView. Ending
 * editing must bring back the resting offset and inset.
 */
#include "keyboard/Manager.h"
#include "testing/EventGenerator.h"
#include "testing/TestEnvironment.h"
#include "ui/app/Window.h"
#include "ui/lists/TableView.h"
#include "ui/text/SoftwareKeyboard.h"
#include "ui/text/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using keyboard::Manager;
using ui::IndexPath;

/// A form row: a caption's worth of space and a field.
class FieldCell : public ui::TableViewCell {
    FOUNDATION_OBJECT(FieldCell)
public:
    // Made with the cell and added to its content view once, in didCreate, so a dequeued cell
    // brings its own field and cellForRowAt only has to reset the placeholder.
    std::shared_ptr<ui::TextField> field = ui::make<ui::TextField>();

protected:
    void didCreate() override {
        TableViewCell::didCreate();
        contentView()->addSubview(field);
    }
    void layoutSubviews() override {
        TableViewCell::layoutSubviews();
        // Insets the field 16 points on each side and 24 from the row's top, 36 high. In a
        // 70-point row its bottom sits at 60, which leaves 10 points below it.
        field->setFrame({16, 24, contentView()->bounds().width() - 32, 36});
    }
};

struct Form : ui::TableViewDataSource {
    // Thirty 70-point rows make 2100 points of content, so the last rows start far below the
    // window and the table can scroll.
    int rows = 30;
    int numberOfSections(ui::TableView&) override { return 1; }
    int numberOfRowsInSection(ui::TableView&, int) override { return rows; }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView& table,
                                                    const IndexPath& indexPath) override {
        // Cells come back as the class the fixture registered under "Field". The cast still
        // guards, and any other cell is returned without a placeholder.
        auto cell = table.dequeueReusableCell("Field", indexPath);
        if (auto form = std::dynamic_pointer_cast<FieldCell>(cell)) {
            form->field->setPlaceholder("Field " + std::to_string(indexPath.row));
        }
        return cell;
    }
};

struct FormFixture {
    // Declared first because members initialise in declaration order, and the window and table
    // below are made from this environment.
    ui::testing::TestEnvironment env;
    std::shared_ptr<ui::Window> window = env.makeKeyWindow();
    std::shared_ptr<ui::TableView> table = ui::make<ui::TableView>(window->bounds());
    std::shared_ptr<Form> form = std::make_shared<Form>();
    ui::testing::EventGenerator events;

    // Registers the cell class before the data source is set, so that the layout at the end can
    // dequeue cells and field() finds the visible rows.
    FormFixture() {
        Manager::shared().setEnable(true);
        table->registerCellClass<FieldCell>("Field");
        table->setRowHeight(70);
        table->setDataSource(form);
        window->addSubview(table);
        env.layout();
    }
    // Returns null when the table gives no FieldCell for that row.
    std::shared_ptr<ui::TextField> field(int row) const {
        auto cell = std::dynamic_pointer_cast<FieldCell>(table->cellForRow({0, row}));
        return cell ? cell->field : nullptr;
    }
    // Converting to nullptr gives the frame in window coordinates, which the tests compare with
    // the window's bounds and the keyboard's top.
    ui::Rect inWindow(const ui::View& view) const { return view.convert(view.bounds(), nullptr); }
    double keyboardTop() const { return ui::SoftwareKeyboard::shared().frame().minY(); }
    double distance() const { return Manager::shared().keyboardDistanceFromTextField(); }
};

// Drags up 400 points at a time until the table rests at its greatest offset, so row 29 sits low
// enough to be covered. Typing into it must scroll the table rather than move the screen, and
// ending editing must put the offset back where the dragging left it.
TEST(KeyboardManagerScrolling, AFieldInTheLastRowOfALongFormScrollsAboveTheKeyboardAndBack) {
    FormFixture f;
    while (f.table->contentOffset().y < f.table->maximumContentOffset().y) {
        ASSERT_TRUE(f.events.drag(f.table, {0, -400}));
    }
    // Lets the drag settle before the offset is recorded as the one to restore.
    f.env.advance(1);
    const ui::Point resting = f.table->contentOffset();
    const auto last = f.field(29);
    ASSERT_TRUE(last);
    // A precondition: if the keyboard's standard height would not cover the field, nothing here
    // would test scrolling.
    ASSERT_GT(f.inWindow(*last).maxY(), f.window->bounds().height() - ui::SoftwareKeyboard::standardHeight)
        << "the keyboard would cover it";

    ASSERT_TRUE(f.events.typeText(last, "42"));
    ASSERT_TRUE(last->isFirstResponder());
    EXPECT_EQ(Manager::shared().scrolledView(), f.table);
    EXPECT_FALSE(Manager::shared().movedView()) << "the screen itself stays";
    EXPECT_EQ(f.table->frame(), f.window->bounds());
    // The table can scroll its last row over the keyboard, and did.
    const double covered = f.window->bounds().height() - f.keyboardTop();
    // The inset grows by exactly the covered height. For example, in a 667-point window with the
    // keyboard top at 451, it becomes 216.
    EXPECT_EQ(f.table->contentInset().bottom, covered);
    EXPECT_DOUBLE_EQ(f.inWindow(*last).maxY(), f.keyboardTop() - f.distance());
    EXPECT_EQ(f.field(29), last) << "its row stays in view";
    EXPECT_EQ(last->text(), "42");

    ASSERT_TRUE(f.events.endEditing(last));
    EXPECT_FALSE(ui::SoftwareKeyboard::shared().isVisible());
    // Restores the offset recorded before editing, not some offset worked out afresh.
    EXPECT_EQ(f.table->contentOffset(), resting);
    EXPECT_EQ(f.table->contentInset().bottom, 0);
    EXPECT_FALSE(Manager::shared().scrolledView());
}

// Starts with a 20-point bottom inset and a 50-point drag, then moves focus through rows 1, 7 and
// 9 without ending editing. Each field must end up between the window's top and the distance above
// the keyboard, but only the covered rows scroll.
TEST(KeyboardManagerScrolling, MovingToAnotherFieldScrollsOnAndEndingRestoresTheFirstOffset) {
    FormFixture f;
    f.table->setContentInset({0, 0, 20, 0});
    ASSERT_TRUE(f.events.drag(f.table, {0, -50}));
    const ui::Point resting = f.table->contentOffset();
    struct Case {
        int row;
        bool scrolls;
    };
    // Row 1 sits clear of the keyboard; rows 7 and 9 are under it.
    const Case cases[] = {{1, false}, {7, true}, {9, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        const auto field = f.field(c.row);
        ASSERT_TRUE(field);
        const ui::Point before = f.table->contentOffset();
        ASSERT_TRUE(f.events.tap(field));
        ASSERT_TRUE(field->isFirstResponder());
        const ui::Rect seen = f.inWindow(*field);
        // The 1e-9 margin absorbs floating rounding in the computed position.
        EXPECT_LE(seen.maxY(), f.keyboardTop() - f.distance() + 1e-9);
        EXPECT_GE(seen.minY(), 0);
        if (c.scrolls) {
            EXPECT_GT(f.table->contentOffset().y, before.y);
            EXPECT_DOUBLE_EQ(seen.maxY(), f.keyboardTop() - f.distance());
        } else {
            EXPECT_EQ(f.table->contentOffset(), before);
        }
        // The keyboard covers more than the inset kept at the bottom.
        EXPECT_EQ(f.table->contentInset().bottom, f.window->bounds().height() - f.keyboardTop());
    }
    // A single end of editing undoes every step. The offset returns to the one from before row 1
    // was tapped, and the inset returns to the 20 points set first, not the keyboard's height.
    ASSERT_TRUE(f.events.endEditing(f.field(9)));
    EXPECT_EQ(f.table->contentOffset(), resting);
    EXPECT_EQ(f.table->contentInset(), (ui::EdgeInsets{0, 0, 20, 0}));
}

// A 150-point table pinned to the window's bottom lies wholly under the keyboard, so scrolling it
// cannot lift a row into view. The manager instead moves the full-window view that holds it, and
// it never scrolls the table.
TEST(KeyboardManagerScrolling, ATableTheKeyboardHidesWhollyMovesTheScreenInstead) {
    FormFixture f;
    // A short table at the bottom of the screen, as in a sheet.
    const ui::Rect window = f.window->bounds();
    auto screen = ui::make<ui::View>(window);
    f.window->addSubview(screen);
    f.table->removeFromSuperview();
    // The table is made 150 high and placed at the window's bottom edge.
    f.table->setFrame({0, window.height() - 150, window.width(), 150});
    screen->addSubview(f.table);
    f.env.layout();
    const auto field = f.field(0);
    ASSERT_TRUE(field);
    ASSERT_TRUE(f.events.tap(field));
    EXPECT_FALSE(Manager::shared().scrolledView());
    EXPECT_EQ(Manager::shared().movedView(), screen);
    EXPECT_DOUBLE_EQ(f.inWindow(*field).maxY(), f.keyboardTop() - f.distance());
    ASSERT_TRUE(f.events.endEditing(field));
    EXPECT_EQ(screen->frame(), window);
    // The table was never scrolled, so its offset is still zero after editing ends.
    EXPECT_EQ(f.table->contentOffset().y, 0);
}

// With the manager off, focusing a covered field changes neither offset nor inset. Switching it on
// mid-edit applies the scroll at once, and switching it off again undoes it while the field is
// still editing.
TEST(KeyboardManagerScrolling, ASwitchedOffManagerLeavesTheTableAlone) {
    FormFixture f;
    Manager::shared().setEnable(false);
    const auto field = f.field(8);
    ASSERT_TRUE(field);
    ASSERT_TRUE(f.events.tap(field));
    EXPECT_EQ(f.table->contentOffset().y, 0);
    EXPECT_EQ(f.table->contentInset().bottom, 0);
    // Switched on while editing: it scrolls now, and puts everything back when switched off.
    Manager::shared().setEnable(true);
    EXPECT_GT(f.table->contentOffset().y, 0);
    Manager::shared().setEnable(false);
    EXPECT_EQ(f.table->contentOffset().y, 0);
    EXPECT_EQ(f.table->contentInset().bottom, 0);
}

} // namespace
