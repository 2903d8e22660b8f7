#include "ManageCardFixture.h"

// A section opened by its header shows its first row below the header, whatever is open above or
// below it and wherever the list was: the row's switch takes the cardholder's tap.

namespace managecardtest {

struct OpenedSectionCase {
    const char* name;
    /// Where the list rests before Block Card's header is tapped (Card Settings open below it).
    double offset;
};

void PrintTo(const OpenedSectionCase& openedCase, std::ostream* out) {
    *out << openedCase.name;
}

class OpenedSectionTest : public ManageCardTest, public ::testing::WithParamInterface<OpenedSectionCase> {};

TEST_P(OpenedSectionTest, TheFirstRowShowsBelowItsHeaderAndTakesATap) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(settingsSection));
    if (GetParam().offset > 0) {
        ASSERT_TRUE(events.scroll(table(), {0, GetParam().offset}));
        env.advance(1);
    }
    ASSERT_TRUE(tapHeader(blockSection));
    const auto header = table()->headerView(blockSection);
    const auto first = table()->cellForRow({blockSection, 0});
    ASSERT_TRUE(header && first);
    EXPECT_LE(header->frame().maxY(), first->frame().minY()) << "the header lies over Temporary Block";
    EXPECT_GE(table()->rectForHeaderInSection(blockSection).minY(),
              table()->contentOffset().y + table()->adjustedContentInset().top)
        << "the section's top is in view";
    const auto temporary = switchAt(blockSection, 0);
    ASSERT_TRUE(temporary);
    EXPECT_EQ(temporary->accessibilityIdentifier(), "enableSwitch.block_temporary");
    ASSERT_TRUE(events.toggle(temporary));
    env.runUntilIdle();
    EXPECT_TRUE(screen->genericAlertView()) << "the block's confirmation";
}

INSTANTIATE_TEST_SUITE_P(CardSettingsOpen, OpenedSectionTest,
                         ::testing::Values(OpenedSectionCase{"ListAtTheTop", 0},
                                           OpenedSectionCase{"BlockCardsTopScrolledPast", 130}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest
