/*
 * Renders the limits screen and compares each picture with a stored golden image. `showATM` opens
 * the ATM channel either in display state or in its form with a quick amount chosen, then scrolls
 * to the top so every picture starts from the same place. `picture` lays the views out before
 * rendering. The tests cover light and dark interface styles, the success alert, and Arabic, where
 * the amounts must still read left to right.
 */
#include "TransactionLimitFixture.h"

#include "Quelvarin/views/OptionalButtonCell.h"
#include "render/Render.h"
#include "testing/Golden.h"
#include "ui/controls/Button.h"
#include "ui/lists/CollectionView.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"

namespace limitstest {

/// The limits screen as the cardholder sees it, against the local card service's test card.
class TransactionLimitPictures : public TransactionLimitFlowTest {
protected:
    // Layout runs first so that the rendered frames match the views' current state.
    ui::render::Bitmap picture() {
        env.layout();
        return ui::render::renderScreen();
    }
    /// The ATM channel open with its limit (display state), or its form with the quick amounts.
    void showATM(bool editing) {
        ASSERT_TRUE(openLimits());
        const int atm = sectionOf("ATM");
        ASSERT_TRUE(tapHeader(atm));
        if (editing) {
            ASSERT_TRUE(tapEdit(atm));
            // Choosing a quick amount fills the form, so the edit pictures show a filled field
            // rather than an empty one.
            ASSERT_TRUE(tapQuickAmount(atm, 1));
        }
        // Expanding and editing can scroll the list. Resetting the offset and running until idle
        // keeps each golden image aligned.
        table()->setContentOffset({0, 0});
        env.runUntilIdle();
    }
};

TEST_F(TransactionLimitPictures, Display) {
    showATM(false);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-display"));
}

TEST_F(TransactionLimitPictures, Edit) {
    showATM(true);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-edit"));
}

// The success alert offers one button, "Continue", across the middle of its panel.
TEST_F(TransactionLimitPictures, SuccessAlertCentresItsOneButton) {
    showATM(true);
    ASSERT_TRUE(tapSave(sectionOf("ATM")));
    settle();
    const auto alert = screen->genericAlertView;
    ASSERT_TRUE(alert);
    const auto picture = this->picture();
    const auto panel = alert->outerView.lock();
    const auto proceed = alert->proceedBtn.lock();
    // With Cancel hidden, Continue is the alert's only button, and its centre must line up with
    // the centre of the panel.
    EXPECT_TRUE(alert->cancelBtn.lock()->isHidden());
    EXPECT_EQ(proceed->currentTitle(), "Continue");
    EXPECT_DOUBLE_EQ(proceed->frame().midX(), panel->bounds().midX());
    EXPECT_TRUE(ui::testing::matchesGolden(picture, "controls/limits-saved"));
}

TEST_F(TransactionLimitPictures, DarkModeKeepsTheDisplayLight) {
    // Even with the dark interface style, the golden image shows the light display, as the test
    // name states.
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    showATM(false);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-display-dark"));
}

TEST_F(TransactionLimitPictures, DarkModeKeepsTheFormLight) {
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    showATM(true);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-edit-dark"));
}

// In Arabic the screen runs right to left, and every amount still reads "₹ 20,000": the limit, the
// entry field and each quick amount.
TEST_F(TransactionLimitPictures, ArabicAmountsReadLeftToRight) {
    // Setting Arabic makes the screen run right to left. The amount label, the field and every
    // chip must still lay out left to right.
    quelvarin::NuvCD::shared()->language() = "ar";
    showATM(false);
    const int atm = sectionOf("ATM");
    const auto leftToRight = ui::UserInterfaceLayoutDirection::leftToRight;
    const auto limit = row(atm)->amountLabel.lock();
    EXPECT_EQ(shownLimit(atm), "₹ 20,000");
    EXPECT_EQ(limit->effectiveUserInterfaceLayoutDirection(), leftToRight);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-display-ar"));

    ASSERT_TRUE(tapEdit(atm));
    ASSERT_TRUE(tapQuickAmount(atm, 1));
    table()->setContentOffset({0, 0});
    env.runUntilIdle();
    const auto field = amountField(atm);
    // The chip at index 1 fills the field with 10000, shown as "₹ 10,000".
    EXPECT_EQ(field->text(), "₹ 10,000");
    EXPECT_EQ(field->effectiveUserInterfaceLayoutDirection(), leftToRight);
    const auto chips = row(atm)->optionView.lock()->optionCollectionView.lock();
    ASSERT_GT(chips->numberOfItemsInSection(0), 0);
    for (int item = 0; item < chips->numberOfItemsInSection(0); ++item) {
        const auto chip =
            std::dynamic_pointer_cast<quelvarin::OptionalButtonCell>(chips->cellForItem({0, item}));
        ASSERT_TRUE(chip) << item;
        const auto title = chip->optionBtn.lock()->titleLabel();
        // `rfind` from position 0 checks that each chip's title starts with "₹ ".
        EXPECT_EQ(title->text().value_or("").rfind("₹ ", 0), 0u) << item;
        EXPECT_EQ(title->effectiveUserInterfaceLayoutDirection(), leftToRight) << title->text().value_or("");
    }
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-edit-ar"));
}

} // namespace limitstest
