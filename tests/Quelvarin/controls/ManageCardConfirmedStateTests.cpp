#include "ManageCardFixture.h"

#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"

// Whatever happens to a later flip, every card-settings switch shows what the card service last
// confirmed: earlier confirmed flips never jump back.

namespace managecardtest {

using cardtest::Outcome;

/// The ways a flip does not go through.
enum class UnconfirmedFlip { cancelledPrompt, refusedDeviceOwner, serverErrorCancelled };

const char* unconfirmedFlipName(UnconfirmedFlip kind) {
    switch (kind) {
    case UnconfirmedFlip::cancelledPrompt:
        return "CancelledPrompt";
    case UnconfirmedFlip::refusedDeviceOwner:
        return "RefusedDeviceOwner";
    case UnconfirmedFlip::serverErrorCancelled:
        return "ServerErrorCancelled";
    }
    return "";
}

void PrintTo(UnconfirmedFlip kind, std::ostream* out) {
    *out << unconfirmedFlipName(kind);
}

class ManageCardConfirmedStateTest : public ManageCardTest,
                                     public ::testing::WithParamInterface<UnconfirmedFlip> {
protected:
    /// Flips a channel the way `kind` says it does not go through.
    bool failFlip(int row, UnconfirmedFlip kind) {
        switch (kind) {
        case UnconfirmedFlip::cancelledPrompt:
            env.authenticator().queue(Outcome::failed(auth::ErrorCode::userCancel));
            return flip(settingsSection, row);
        case UnconfirmedFlip::refusedDeviceOwner:
            env.authenticator().queue(Outcome::failed(auth::ErrorCode::authenticationFailed));
            return flip(settingsSection, row);
        case UnconfirmedFlip::serverErrorCancelled:
            env.authenticator().queue(Outcome::succeeded());
            service->setFault("setPreferences",
                              cardservice::Fault::error(500, "QD9999", "Preferences are busy"));
            return flip(settingsSection, row) && ui::testing::tapAlertAction("Cancel");
        }
        return false;
    }
};

TEST_P(ManageCardConfirmedStateTest, EverySwitchShowsWhatTheServiceLastConfirmed) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(settingsSection));
    // Three confirmed flips: ATM off, international on, POS off.
    for (const int row : {0, 4, 1}) {
        ASSERT_TRUE(confirmFlip(row)) << row;
    }
    ASSERT_FALSE(channelOn("atm"));
    ASSERT_TRUE(channelOn("international"));
    ASSERT_FALSE(channelOn("pos"));

    // A fourth flip, online payments off, that does not go through.
    ASSERT_TRUE(failFlip(2, GetParam()));
    env.advance(2.5);
    settle();
    EXPECT_TRUE(channelOn("ecom")) << "the issuer kept online payments on";
    EXPECT_TRUE(app.closings.empty());
    expectSwitchesFollowTheIssuer();

    // The same after another confirmed flip and another failure: nothing from the opening is used.
    service->clearFaults();
    ASSERT_TRUE(confirmFlip(6));
    ASSERT_FALSE(channelOn("nfc"));
    ASSERT_TRUE(failFlip(0, GetParam()));
    env.advance(2.5);
    settle();
    EXPECT_FALSE(channelOn("atm"));
    expectSwitchesFollowTheIssuer();
}

INSTANTIATE_TEST_SUITE_P(EachFailure, ManageCardConfirmedStateTest,
                         ::testing::Values(UnconfirmedFlip::cancelledPrompt,
                                           UnconfirmedFlip::refusedDeviceOwner,
                                           UnconfirmedFlip::serverErrorCancelled),
                         [](const auto& info) { return std::string(unconfirmedFlipName(info.param)); });

} // namespace managecardtest
