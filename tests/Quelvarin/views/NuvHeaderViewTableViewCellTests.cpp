/*
 * Shows the header cell as the section header of a table built by an owner object, and also loads
 * the cell straight from its nib. Together these check that its label stays black under any theme
 * and carries no text until the owner sets one.
 */
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/NuvHeaderViewTableViewCell.h"
#include "ViewsFixture.h"
#include "testing/Finders.h"
#include "ui/lists/TableView.h"

namespace {

using quelvarin::NuvHeaderViewTableViewCell;

// A details table whose section header is the header cell, titled by its owner.
class HeaderOwner : public foundation::Object, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    // No rows, so the only content the table draws is the section header.
    int numberOfRowsInSection(ui::TableView&, int) override { return 0; }
    std::shared_ptr<ui::TableViewCell> cellForRowAt(ui::TableView&, const ui::IndexPath&) override {
        return nullptr;
    }
    // A fixed header height of 50 makes the table ask for a header view.
    std::optional<double> heightForHeaderInSection(ui::TableView&, int) override { return 50; }
    // Dequeues by nib name, which works only after registerNib. If the cast fails it returns null,
    // and the test's findByText then fails.
    std::shared_ptr<ui::View> viewForHeaderInSection(ui::TableView& table, int) override {
        auto cell = std::dynamic_pointer_cast<NuvHeaderViewTableViewCell>(
            table.dequeueReusableCell(NuvHeaderViewTableViewCell::nibName));
        if (cell) {
            cell->headerLbl.lock()->setText("Toll Details");
        }
        return cell;
    }
};

class NuvHeaderViewTableViewCellTest : public viewstest::ViewsTest {};

TEST_F(NuvHeaderViewTableViewCellTest, ShowsTheOwnersTitleInBlackWhateverTheTheme) {
    // Runs once with no theme and once with a red theme; the label must be black both times.
    for (const auto& theme : {std::optional<std::string>(), std::optional<std::string>("#FF0000")}) {
        themeColorHexString() = theme;
        const auto owner = foundation::make<HeaderOwner>();
        const auto table = foundation::make<ui::TableView>();
        table->registerNib(quelvarin::frameworkNib(NuvHeaderViewTableViewCell::nibName),
                           NuvHeaderViewTableViewCell::nibName);
        table->setDataSource(owner);
        table->setDelegate(owner);
        show(table, {0, 0, 375, 400});
        const auto header = std::dynamic_pointer_cast<ui::Label>(ui::testing::findByText("Toll Details"));
        ASSERT_TRUE(header);
        EXPECT_EQ(header->textColor(), ui::Color::black());
        // Removed so that the next iteration's findByText sees only the new table.
        table->removeFromSuperview();
    }
}

TEST_F(NuvHeaderViewTableViewCellTest, TheCellNeverSetsATextOfItsOwn) {
    const auto cell =
        quelvarin::firstFrameworkNibObject<NuvHeaderViewTableViewCell>(NuvHeaderViewTableViewCell::nibName);
    ASSERT_TRUE(cell);
    ASSERT_TRUE(cell->mainView.lock());
    // text() is optional, and having no value means the nib leaves the label empty.
    EXPECT_FALSE(cell->headerLbl.lock()->text());
    EXPECT_EQ(cell->headerLbl.lock()->textColor(), ui::Color::black());
}

} // namespace
