/*
 * Renders the manage-card screen in four states and compares each render against a stored golden
 * picture, once per interface style. The states are collapsed, a set-PIN mismatch, the block
 * confirmation, and block rows without a card status. SetUp applies the parameter's style. matches
 * lays out the environment, renders the screen and picks the golden by state name and style, so
 * each state keeps both a light and a dark golden.
 */
#include "ManageCardFixture.h"

#include "render/Render.h"
#include "testing/Golden.h"

namespace managecardtest {

/// The manage-card screen as the cardholder sees it, in the light and the dark interface style
/// (the screen keeps itself light).
class ManageCardPictures : public ManageCardTest,
                           public ::testing::WithParamInterface<ui::UserInterfaceStyle> {
protected:
    void SetUp() override { env.setInterfaceStyle(GetParam()); }

    bool matches(const std::string& name) {
        env.layout();
        const auto style = GetParam() == ui::UserInterfaceStyle::dark ? "dark" : "light";
        // The golden path joins the state name and the style; for example "collapsed" in the dark
        // style compares against controls/manage-card-collapsed-dark.
        return ui::testing::matchesGolden(ui::render::renderScreen(),
                                          "controls/manage-card-" + name + "-" + style);
    }
};

TEST_P(ManageCardPictures, Collapsed) {
    ASSERT_TRUE(openManageCard());
    EXPECT_TRUE(matches("collapsed"));
}

TEST_P(ManageCardPictures, SetPinWithAnError) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(setPinSection));
    ASSERT_TRUE(pickDateOfBirth(birthday));
    ASSERT_TRUE(typePin(pinRow, "4321"));
    ASSERT_TRUE(typePin(confirmationRow, "4322"));
    // Ending editing and scrolling back to the top before settling keeps the picture independent
    // of the keyboard and of where typing left the list.
    screen->view()->endEditing(true);
    ASSERT_TRUE(events.scroll(table(), {0, 0}));
    settle();
    EXPECT_TRUE(matches("set-pin-error"));
}

TEST_P(ManageCardPictures, BlockConfirmation) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(flip(blockSection, 1));
    ASSERT_TRUE(screen->genericAlertView());
    EXPECT_TRUE(matches("block-alert"));
}

TEST_P(ManageCardPictures, BlockRowsNotKnown) {
    ASSERT_TRUE(openManageCard("cardDetails=no-status"));
    ASSERT_TRUE(tapHeader(blockSection));
    settle();
    EXPECT_TRUE(matches("block-not-known"));
}

INSTANTIATE_TEST_SUITE_P(Styles, ManageCardPictures,
                         ::testing::Values(ui::UserInterfaceStyle::light, ui::UserInterfaceStyle::dark),
                         [](const auto& info) {
                             // Each instance gets the same light or dark suffix that its goldens
                             // use.
                             return info.param == ui::UserInterfaceStyle::dark ? "dark" : "light";
                         });

} // namespace managecardtest
