/*
 * Runs the scripted statements flow in the "ar" language and checks the back control, amounts and
 * navigation. The list's first request is answered with one sealed debit; then the test reads the
 * list's back image and first row, opens that row's details, checks the details' back button and
 * first value, and taps back. `pointsBackToTheRight` judges a back control by two things: where it
 * sits in window coordinates, and whether its image is mirrored under a right-to-left direction.
 * Cells exist only after the reply is run through `runUntilIdle` and the screens are settled, so
 * that order must be kept.
 */
#include "Quelvarin/transactions/NuvDetailsTableViewCell.h"
#include "Quelvarin/transactions/NuvTransactionDetailsViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "StatementsFixture.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Image.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"

// The statements flow on an Arabic screen: the way back is on the right and points right, and
// amounts and reference values still read left to right.

namespace {

using namespace statementstest;

// Amount and value labels must keep this direction even though the screen around them is
// right-to-left.
constexpr auto leftToRight = ui::UserInterfaceLayoutDirection::leftToRight;

class RightToLeftStatements : public ScriptedStatementsTest {
protected:
    // The language is set before any test body calls `launch()`.
    RightToLeftStatements() { quelvarin::NuvCD::shared()->language() = "ar"; }

    /// Whether `view` sits in the right half of the screen with a chevron drawn mirrored.
    static ::testing::AssertionResult pointsBackToTheRight(const ui::View& view,
                                                           const std::shared_ptr<ui::Image>& image) {
        // Passing null converts into window coordinates, so the frame can be compared with the
        // window's own `midX`.
        const auto frame = view.convert(view.bounds(), nullptr);
        // The left edge must be at or past the middle. In a window 390 wide (midX 195), a view
        // starting at x 190 fails even though most of it lies in the right half.
        if (frame.minX() < view.window()->bounds().midX()) {
            return ::testing::AssertionFailure() << "on the left, at x " << frame.minX();
        }
        // A missing image fails here as well. Both the image's flip flag and the view's effective
        // direction are required.
        if (!image || !image->flipsForRightToLeftLayoutDirection() ||
            view.effectiveUserInterfaceLayoutDirection() != ui::UserInterfaceLayoutDirection::rightToLeft) {
            return ::testing::AssertionFailure() << "the chevron is not mirrored";
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(RightToLeftStatements, TheWayBackIsOnTheRightAndValuesReadLeftToRight) {
    const auto list = launch();
    ASSERT_TRUE(list);
    // Request 0 gets one debit of 100 from `replyOf`, sealed as the service would seal it. Later
    // rows and amounts depend on this single row.
    ASSERT_TRUE(answerSealed(0, replyOf({"Green Basket Grocery"})));
    // The reply is processed first, so the table has its row before the screens settle.
    env.runUntilIdle();
    settleScreens();
    const auto back = list->backimage();
    EXPECT_TRUE(pointsBackToTheRight(*back, back->image()));
    const auto row = std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(
        list->nuvTransactionListTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    // The list writes the sign and currency first, with one decimal place.
    EXPECT_EQ(textOf(row->amountLbl.lock()), "- ₹ 100.0");
    EXPECT_EQ(row->amountLbl.lock()->effectiveUserInterfaceLayoutDirection(), leftToRight);

    ASSERT_TRUE(events.selectRow(list->nuvTransactionListTableView(), {0, 0}));
    settleScreens();
    const auto details = app.presentedScreen<quelvarin::NuvTransactionDetailsViewController>();
    ASSERT_TRUE(details);
    const auto button = details->backButton();
    // The button's image view gives the position, and its current image gives the mirroring.
    EXPECT_TRUE(pointsBackToTheRight(*button->imageView(), button->currentImage()));
    const auto line = std::dynamic_pointer_cast<quelvarin::NuvDetailsTableViewCell>(
        details->nuvDetailTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(line);
    const auto value = line->valueLbl.lock();
    // The details write two decimal places, where the list row wrote one.
    EXPECT_EQ(textOf(value), "₹ 100.00");
    EXPECT_EQ(value->effectiveUserInterfaceLayoutDirection(), leftToRight);
    // In right-to-left the row's trailing side is the left, so the value's centre must fall left
    // of the window's middle.
    EXPECT_LT(value->convert(value->bounds(), nullptr).midX(), line->window()->bounds().midX())
        << "values on the row's trailing side, the left";

    ASSERT_TRUE(events.tap(button));
    settleScreens();
    // Pointer equality: going back must land on the very same list instance, not a new one.
    EXPECT_EQ(app.presentedScreen<quelvarin::NuvCDTransactionListViewController>(), list);
}

} // namespace
