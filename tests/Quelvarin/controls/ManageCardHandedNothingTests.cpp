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

/// How an action on a row whose state is not known ends without the card service confirming it.
enum class LetGo { alertCancelled, errorAlertCancelled, replyDropped, ownerRefused };

struct LetGoCase {
    const char* name;
    const char* scenario;
    LetGo letGo;
};

void PrintTo(const LetGoCase& letGoCase, std::ostream* out) {
    *out << letGoCase.name;
}

class ManageCardHandedNothingLetGoTest : public ManageCardHandedNothingTest,
                                         public ::testing::WithParamInterface<LetGoCase> {};

// What lets go puts the switch back off, and the row still says what is true: the state is not known.
TEST_P(ManageCardHandedNothingLetGoTest, TheRowIsNotKnownAndUsableAgain) {
    ASSERT_TRUE(openManageCardHandedNothing(GetParam().scenario));
    int section = blockSection;
    switch (GetParam().letGo) {
    case LetGo::alertCancelled:
        ASSERT_TRUE(tapHeader(blockSection) && flip(blockSection, 0));
        ASSERT_TRUE(answerAlert(false));
        break;
    case LetGo::errorAlertCancelled:
        ASSERT_TRUE(requestTemporaryBlock());
        ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
        settle();
        break;
    case LetGo::replyDropped:
        section = settingsSection;
        env.authenticator().queue(Outcome::succeeded());
        ASSERT_TRUE(tapHeader(settingsSection) && flip(settingsSection, 0));
        break;
    case LetGo::ownerRefused:
        section = settingsSection;
        env.authenticator().queue(Outcome::failed(auth::ErrorCode::userCancel));
        ASSERT_TRUE(tapHeader(settingsSection) && flip(settingsSection, 0));
        env.advance(2.5);
        settle();
        // The form was rebuilt, its sections closed.
        ASSERT_TRUE(tapHeader(settingsSection));
        break;
    }
    EXPECT_FALSE(screen->genericAlertView()) << "no success is claimed";
    EXPECT_EQ(shownRow(section, 0), notKnownRow);
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachEnd, ManageCardHandedNothingLetGoTest,
    ::testing::Values(LetGoCase{"BlockAlertCancelled", "", LetGo::alertCancelled},
                      LetGoCase{"BlockErrorCancelled", "block=500", LetGo::errorAlertCancelled},
                      LetGoCase{"ChannelReplyDropped", "setPreferences=unauthenticated", LetGo::replyDropped},
                      LetGoCase{"ChannelOwnerRefused", "", LetGo::ownerRefused}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardtest
