#include "ManageCardFixture.h"

// The card's status as the card service writes it, in whatever letter case and with blanks, line ends
// or marks that show nothing around it: the card face and the manage-card screen's block switches read
// it alike.

namespace managecardstatus {

/// A status text the card service sends, and what the face and the two block switches show.
struct StatusCase {
    const char* name;
    const char* status;
    bool locked;
    bool temporaryOn;
    bool permanentOn;
    bool enabled;
};

void PrintTo(const StatusCase& statusCase, std::ostream* out) {
    *out << statusCase.name;
}

class ManageCardStatusTest : public managecardtest::ManageCardTest,
                             public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ManageCardStatusTest, TheFaceAndTheBlockSwitchesReadTheStatusAlike) {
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

INSTANTIATE_TEST_SUITE_P(
    EachSpelling, ManageCardStatusTest,
    ::testing::Values(StatusCase{"LockedCapitals", "LOCKED", true, true, false, true},
                      StatusCase{"Locked", "locked", true, true, false, true},
                      StatusCase{"LockedCapitalised", "Locked", true, true, false, true},
                      StatusCase{"BlockedCapitals", "BLOCKED", false, false, true, false},
                      StatusCase{"Blocked", "blocked", false, false, true, false},
                      StatusCase{"Allowed", "allowed", false, false, false, true},
                      // Around the name: blanks, line ends, wide spaces and marks that show nothing.
                      StatusCase{"LockedInBlanks", " locked ", true, true, false, true},
                      StatusCase{"LockedLineEnd", "locked\n", true, true, false, true},
                      StatusCase{"LockedCrLfTab", "\tLOCKED\r\n", true, true, false, true},
                      StatusCase{"LockedZeroWidthSpace", "LOCKED\u200B", true, true, false, true},
                      StatusCase{"LockedByteOrderMark", "\uFEFFLocked", true, true, false, true},
                      StatusCase{"LockedDirectionMarks", "\u200F\u2067LOCKED\u2069 ", true, true, false,
                                 true},
                      StatusCase{"BlockedWideSpaces", "\u00A0BLOCKED\u3000", false, false, true, false},
                      StatusCase{"BlockedLineSeparator", "blocked\u2028\u200D", false, false, true, false},
                      StatusCase{"AllowedSpaceAndJoiner", " \u2060Allowed", false, false, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace managecardstatus
