#include "ManageCardFixture.h"

#include "testing/Presentation.h"
#include "ui/controllers/AlertController.h"

// Manage Card handed neither card details nor preferences (the card screen's fetches failed): every
// block and channel row says "Not known" beside a switch that is off and works, each action goes out
// as with any card, and its row then shows what the card service confirmed. Set PIN, which needs the
// card's expiry, says so before a code is asked.

namespace managecardtest {

using cardtest::Outcome;

class ManageCardHandedNothingTest : public ManageCardTest {};

TEST_F(ManageCardHandedNothingTest, EveryBlockAndChannelRowSaysNotKnownBesideAUsableSwitch) {
    ASSERT_TRUE(openManageCardHandedNothing());
    const auto sentBefore = service->requestLog().size();
    ASSERT_EQ(screen->cardSections().size(), 3u);
    ASSERT_TRUE(tapHeader(blockSection));
    for (const int row : {0, 1}) {
        EXPECT_EQ(shownRow(blockSection, row), notKnownRow) << row;
    }
    ASSERT_TRUE(tapHeader(settingsSection));
    for (int row = 0; row < static_cast<int>(settingsChannels.size()); ++row) {
        EXPECT_EQ(shownRow(settingsSection, row), notKnownRow) << settingsChannels[row];
    }
    EXPECT_EQ(service->requestLog().size(), sentBefore) << "opening asks nothing";
    EXPECT_TRUE(app.closings.empty());
}

TEST_F(ManageCardHandedNothingTest, ATemporaryBlockGoesOutAndItsRowShowsTheLockedCard) {
    ASSERT_TRUE(openManageCardHandedNothing());
    ASSERT_TRUE(requestTemporaryBlock());
    const auto blocks = service->requestLog().entries("block");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].request.value("flag", ""), "L");
    EXPECT_EQ(blocks[0].status, 200);
    EXPECT_EQ(service->state().card.status, "LOCKED");
    EXPECT_EQ(alertText(), "Your card has been Blocked Temporarily ");
    EXPECT_EQ(shownRow(blockSection, 0), (ShownRow{"", true, true}));
    EXPECT_EQ(shownRow(blockSection, 1), (ShownRow{"", false, true}));
}

TEST_F(ManageCardHandedNothingTest, AChannelGoesOutAloneAndItsRowShowsTheConfirmedState) {
    constexpr int atm = 0;
    ASSERT_TRUE(openManageCardHandedNothing());
    ASSERT_TRUE(tapHeader(settingsSection));
    // The card service holds ATM on; the screen does not know it, so the switch turns on.
    ASSERT_TRUE(confirmFlip(atm));
    const auto sent = service->requestLog().entries("setPreferences");
    ASSERT_EQ(sent.size(), 1u);
    foundation::Json channels = sent[0].request;
    channels.erase("entityId");
    channels.erase("requestId");
    EXPECT_EQ(channels, (foundation::Json{{"atm", true}})) << "that channel alone";
    EXPECT_EQ(shownRow(settingsSection, atm), (ShownRow{"", true, true}));
    EXPECT_EQ(shownRow(settingsSection, 1), notKnownRow) << "the other channels are still not known";
}

TEST_F(ManageCardHandedNothingTest, SetPinSaysTheExpiryIsNotKnownBeforeACodeIsAsked) {
    ASSERT_TRUE(openManageCardHandedNothing());
    ASSERT_TRUE(tapHeader(setPinSection));
    ASSERT_TRUE(submitSetPin("4321"));
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(),
              "Your PIN cannot be set: the card's expiry date could not be read. Please try again later");
    EXPECT_FALSE(screen->otpView());
    EXPECT_TRUE(service->requestLog().entries("generateOTP").empty());
    EXPECT_TRUE(service->requestLog().entries("setPin").empty());
}

} // namespace managecardtest
