#include "ManageCardFixture.h"

#include "Quelvarin/card/RefetchFailure.h"

// The card screen hands the manage-card screen every change the card service confirmed there, even
// when its own fetch of the preferences fails on the way back.

namespace managecardtest {

class ManageCardReturnTest : public cardtest::WithRefetchFailure<ManageCardTest> {
protected:
    /// Back to the card screen while its fetch fails, then its manage-card tile again.
    bool reopenWhileRefetchFails() {
        if (!returnWhileRefetchFails(screen->backimage())) {
            return false;
        }
        const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
        if (!events.tap(card->nuv_control_card_view())) {
            return false;
        }
        settle();
        screen = app.presentedScreen<quelvarin::ManageCardViewController>();
        return screen != nullptr;
    }
};

TEST_P(ManageCardReturnTest, TheReopenedFormShowsEverySwitchTheServiceConfirmed) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(settingsSection));
    // ATM off, international on, NFC off: each confirmed.
    for (const int row : {0, 4, 6}) {
        ASSERT_TRUE(confirmFlip(row)) << row;
    }
    ASSERT_FALSE(channelOn("atm"));
    ASSERT_TRUE(channelOn("international"));
    ASSERT_FALSE(channelOn("nfc"));

    ASSERT_TRUE(reopenWhileRefetchFails());
    expectSwitchesFollowTheIssuer();
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachFailure, ManageCardReturnTest, cardtest::everyRefetchFailure,
                         cardtest::refetchFailureTestName);

} // namespace managecardtest

namespace managecardtest {

/// A "fetchPreferences" reply that cannot be read, refuses or lacks its result, by its scenario fault.
/// A reply to "fetchPreferences" the card screen does not hold, and what it says of it.
struct UnheldPreferences {
    const char* fault;
    /// The error alert's message: the service's words for a refusal, the fallback otherwise.
    const char* message;
    /// What the console shows of the reply.
    const char* console;
};

void PrintTo(const UnheldPreferences& reply, std::ostream* out) {
    *out << reply.fault;
}

class ManageCardUnreadablePreferencesTest : public ManageCardTest,
                                            public ::testing::WithParamInterface<UnheldPreferences> {};

TEST_P(ManageCardUnreadablePreferencesTest, TheFailureIsToldAndRetryBringsTheServicesSwitches) {
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(settingsSection));
    ASSERT_TRUE(confirmFlip(0)) << "ATM off, confirmed";
    // Back to the card screen, whose fetch now brings a reply that cannot be read.
    ASSERT_TRUE(service->applyScenario(std::string("fetchPreferences=") + GetParam().fault));
    const auto consoleBefore = env.consoleText().size();
    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the failure is told";
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), GetParam().message);
    EXPECT_NE(env.consoleText().find(GetParam().console, consoleBefore), std::string::npos);
    service->clearFaults();
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 3u) << "asked again";

    const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(card && events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    expectSwitchesFollowTheIssuer();
}

constexpr const char* preferencesFallback = "Something went wrong. please try again";

INSTANTIATE_TEST_SUITE_P(
    EachUnreadableReply, ManageCardUnreadablePreferencesTest,
    ::testing::Values(UnheldPreferences{"wrong-key", preferencesFallback, "Fetch preference response>nil"},
                      UnheldPreferences{"not-base64", preferencesFallback, "Fetch preference response>nil"},
                      UnheldPreferences{"refused", "The card service refused the request",
                                        "Fetch preference response>{\""},
                      UnheldPreferences{"no-result", preferencesFallback, "Fetch preference response>{}"}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.fault)) {
            if (c != '-') {
                name += c;
            }
        }
        return name;
    });

} // namespace managecardtest

namespace managecardtest {

/// The card first shown while "fetchPreferences" brings a reply that cannot be read, and the
/// cardholder cancels its alert: the card screen holds no preferences.
class ManageCardWithoutPreferencesTest : public ManageCardTest {
protected:
    std::shared_ptr<quelvarin::NuvCDViewController> showCardWithoutPreferences() {
        startService("fetchPreferences=wrong-key");
        const auto card = presentCard();
        if (!card || !ui::testing::tapAlertAction("Cancel")) {
            return nullptr;
        }
        settle();
        service->clearFaults();
        return card;
    }
};

TEST_F(ManageCardWithoutPreferencesTest, TheTileAsksNothingAndTheReturnBringsTheServicesSwitches) {
    const auto card = showCardWithoutPreferences();
    ASSERT_TRUE(card);
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 1u) << "the tile asks nothing";
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen) << "the form opens with what is known";
    ASSERT_TRUE(tapHeader(settingsSection));
    EXPECT_EQ(shownRow(settingsSection, 0), notKnownRow);

    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 2u) << "the return asks again";
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    expectSwitchesFollowTheIssuer();
}

// The return's fetch fails: the failure is told; Retry that reads them leaves the next opening with
// the switches as read (Cancel leaves it with what is known: the tiles' own tests).
TEST_F(ManageCardWithoutPreferencesTest, AFailureIsToldAndRetryBringsTheSwitchesToTheNextOpening) {
    const auto card = showCardWithoutPreferences();
    ASSERT_TRUE(card);
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    service->setFault("fetchPreferences", cardservice::Fault::notBase64());
    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the failure is told";
    EXPECT_EQ(alert->title(), "Error");

    service->clearFaults();
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen) << "the form opens with them";
    expectSwitchesFollowTheIssuer();
}

} // namespace managecardtest
