/*
 * Loads the list cell from the framework nib and checks that its content panel regains an 8-point
 * corner radius on every layout pass and resizes with the cell.
 */
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/NuvListTableViewCell.h"
#include "ViewsFixture.h"
#include "ui/graphics/Layer.h"

namespace {

using quelvarin::NuvListTableViewCell;

class NuvListTableViewCellTest : public viewstest::ViewsTest {};

TEST_F(NuvListTableViewCellTest, ThePanelHasRoundCornersAfterEveryLayoutPass) {
    const auto cell = quelvarin::firstFrameworkNibObject<NuvListTableViewCell>(NuvListTableViewCell::nibName);
    ASSERT_TRUE(cell);
    const auto panel = cell->viewContent.lock();
    ASSERT_TRUE(panel);
    show(cell, {0, 100, 375, 56});
    EXPECT_EQ(panel->layer()->cornerRadius(), 8);

    // The radius is reset to 0 and the cell is resized. Seeing 8 after layout shows the radius is
    // applied during layout, not only at load.
    panel->layer()->setCornerRadius(0);
    cell->setFrame({0, 100, 320, 80});
    env.layout();
    EXPECT_EQ(panel->layer()->cornerRadius(), 8);
    // A 320-wide cell gives a 304-wide panel, 16 points narrower than the cell.
    EXPECT_EQ(panel->frame().width(), 320 - 16) << "the panel follows the cell's size";
}

TEST_F(NuvListTableViewCellTest, ACellWithoutPanelLaysOutWithoutCorners) {
    const auto cell = quelvarin::firstFrameworkNibObject<NuvListTableViewCell>(NuvListTableViewCell::nibName);
    ASSERT_TRUE(cell);
    // Once the panel is removed, its weak outlet expires and so does the title label's. Layout
    // must still succeed with both of them gone.
    cell->viewContent.lock()->removeFromSuperview();
    show(cell, {0, 0, 375, 56});
    EXPECT_TRUE(cell->viewContent.expired());
    EXPECT_TRUE(cell->listTitleLbl.expired());
}

} // namespace
