#include "ManageCardFixture.h"

// A reply the request layer drops ("Unauthenticated.") stays silent, and every switch goes back to
// what the card service last confirmed: nothing on the form claims an action that never happened.

namespace managecardtest {

using cardservice::Fault;
using cardtest::Outcome;

using ManageCardDroppedReplyTest = ManageCardTest;

TEST_F(ManageCardDroppedReplyTest, DroppedChannelFlipsShowWhatTheServiceHolds) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(settingsSection));
    ASSERT_TRUE(confirmFlip(4)) << "international on, confirmed";
    service->setFault("setPreferences", Fault::unauthenticated());
    // ATM and POS off; the service never hears of it.
    for (const int row : {0, 1}) {
        env.authenticator().queue(Outcome::succeeded());
        ASSERT_TRUE(flip(settingsSection, row)) << row;
    }
    env.advance(1);
    settle();

    EXPECT_TRUE(channelOn("atm"));
    EXPECT_TRUE(channelOn("pos"));
    EXPECT_TRUE(channelOn("international"));
    EXPECT_FALSE(screen->genericAlertView()) << "the drop stays silent";
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.closings.empty());
    expectSwitchesFollowTheIssuer();
}

/// A block action whose reply, or whose code request, is dropped.
struct DroppedBlockCase {
    const char* name;
    /// The operation whose reply is dropped.
    const char* operation;
    /// The block row flipped on.
    int row;
    /// The steps the row's item asks for after its alert: device owner, or a code first.
    bool asksForCode;
};

void PrintTo(const DroppedBlockCase& entry, std::ostream* out) {
    *out << entry.name;
}

class ManageCardDroppedBlockTest : public ManageCardTest,
                                   public ::testing::WithParamInterface<DroppedBlockCase> {};

TEST_P(ManageCardDroppedBlockTest, TheBlockSwitchGoesBackAndTheCardIsAsItWas) {
    const auto& entry = GetParam();
    ASSERT_TRUE(openManageCard());
    service->setFault(entry.operation, Fault::unauthenticated());
    const auto statusBefore = service->state().card.status;
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_TRUE(flip(blockSection, entry.row));
    if (!entry.asksForCode) {
        env.authenticator().queue(Outcome::succeeded());
    }
    ASSERT_TRUE(answerAlert(true));
    env.advance(1);
    settle();

    EXPECT_EQ(service->state().card.status, statusBefore) << "the card was never blocked";
    EXPECT_FALSE(screen->otpView()) << "no code was sent, so none is asked for";
    EXPECT_FALSE(screen->genericAlertView()) << "the drop stays silent";
    EXPECT_FALSE(ui::testing::currentAlert());
    for (const int row : {0, 1}) {
        scrollTo(blockSection, row);
        const auto control = switchAt(blockSection, row);
        ASSERT_TRUE(control) << row;
        EXPECT_FALSE(control->isOn()) << row;
        EXPECT_TRUE(control->isEnabled()) << row;
    }
}

INSTANTIATE_TEST_SUITE_P(EachDrop, ManageCardDroppedBlockTest,
                         ::testing::Values(DroppedBlockCase{"TemporaryBlock", "block", 0, false},
                                           DroppedBlockCase{"PermanentBlockCode", "generateOTP", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest
