#include "ManageCardFixture.h"

// The card's status as the card service writes it, in whatever letter case: the card face and the
// manage-card screen's block switches read it alike.

namespace managecardstatus {

/// A status text the card service sends, and what the face and the two block switches show.
struct StatusCase {
    const char* status;
    bool locked;
    bool temporaryOn;
    bool permanentOn;
    bool enabled;
};

void PrintTo(const StatusCase& statusCase, std::ostream* out) {
    *out << statusCase.status;
}

class ManageCardStatusTest : public managecardtest::ManageCardTest,
                             public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ManageCardStatusTest, TheFaceAndTheBlockSwitchesReadTheStatusInAnyCase) {
    const auto& statusCase = GetParam();
    service->updateState([&](cardservice::IssuerState& state) { state.card.status = statusCase.status; });
    startService();
    const auto card = presentCard();
    ASSERT_TRUE(card);
    EXPECT_EQ(card->nuv_cardLockView()->isHidden(), !statusCase.locked);
    EXPECT_TRUE(card->nuv_cardStatusUnknownView()->isHidden()) << "a status the service sent is known";

    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tapHeader(managecardtest::blockSection));
    const auto temporary = switchAt(managecardtest::blockSection, 0);
    const auto permanent = switchAt(managecardtest::blockSection, 1);
    ASSERT_TRUE(temporary && permanent);
    EXPECT_EQ(temporary->isOn(), statusCase.temporaryOn) << "Temporary Block";
    EXPECT_EQ(permanent->isOn(), statusCase.permanentOn) << "Permanent Block";
    EXPECT_EQ(temporary->isEnabled(), statusCase.enabled);
    EXPECT_EQ(permanent->isEnabled(), statusCase.enabled);
}

INSTANTIATE_TEST_SUITE_P(EachSpelling, ManageCardStatusTest,
                         ::testing::Values(StatusCase{"LOCKED", true, true, false, true},
                                           StatusCase{"locked", true, true, false, true},
                                           StatusCase{"Locked", true, true, false, true},
                                           StatusCase{"BLOCKED", false, false, true, false},
                                           StatusCase{"blocked", false, false, true, false},
                                           StatusCase{"allowed", false, false, false, true}),
                         [](const auto& info) {
                             std::string name = info.param.status;
                             return name + (name == "LOCKED" || name == "BLOCKED" ? "Capitals" : "");
                         });

} // namespace managecardstatus
