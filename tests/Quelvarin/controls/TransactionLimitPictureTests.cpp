#include "TransactionLimitFixture.h"

#include "render/Render.h"
#include "testing/Golden.h"

namespace limitstest {

/// The limits screen as the cardholder sees it, against the local card service's test card.
class TransactionLimitPictures : public TransactionLimitFlowTest {
protected:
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
            ASSERT_TRUE(tapQuickAmount(atm, 1));
        }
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
    EXPECT_TRUE(alert->cancelBtn.lock()->isHidden());
    EXPECT_EQ(proceed->currentTitle(), "Continue");
    EXPECT_DOUBLE_EQ(proceed->frame().midX(), panel->bounds().midX());
    EXPECT_TRUE(ui::testing::matchesGolden(picture, "controls/limits-saved"));
}

TEST_F(TransactionLimitPictures, DarkModeKeepsTheDisplayLight) {
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    showATM(false);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-display-dark"));
}

TEST_F(TransactionLimitPictures, DarkModeKeepsTheFormLight) {
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    showATM(true);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "controls/limits-edit-dark"));
}

} // namespace limitstest
