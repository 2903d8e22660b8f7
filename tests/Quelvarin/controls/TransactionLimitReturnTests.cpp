/*
 * Saves daily limits on the limits screen, leaves it while the card screen's fetch of the
 * preferences fails, and checks that the reopened screen still shows for every channel the amount
 * the card service holds. The parameterised suite runs once for each failure in
 * cardtest::everyRefetchFailure. The last test starts with an unreadable preferences reply: it
 * shows "Not known" until a return to the card screen brings readable preferences.
 */
#include "TransactionLimitFixture.h"

#include "Quelvarin/card/RefetchFailure.h"

// The card screen hands the limits screen every daily limit the card service confirmed there, even
// when its own fetch of the preferences fails on the way back.

namespace limitstest {

class TransactionLimitReturnTest : public cardtest::WithRefetchFailure<TransactionLimitFlowTest> {
protected:
    /// Saves `amount` for `channel` through its form and reads the success alert.
    bool saveLimit(const std::string& channel, std::string_view amount) {
        const int section = sectionOf(channel);
        // The checks short-circuit, so a failed step returns false before anything is saved, and
        // the caller's ASSERT shows which channel failed.
        if (!openForm(section) || !typeAmount(section, amount) || !tapSave(section)) {
            return false;
        }
        // Lets the save request and its success alert finish before Continue is tapped.
        settle();
        if (!tapContinue()) {
            return false;
        }
        env.layout();
        // Toggles the section closed again, so the next save starts from a screen with no section
        // open.
        return tapHeader(section);
    }
};

TEST_P(TransactionLimitReturnTest, TheReopenedScreenShowsEveryLimitTheServiceConfirmed) {
    ASSERT_TRUE(openLimits());
    ASSERT_TRUE(saveLimit("ATM", "1500"));
    ASSERT_TRUE(saveLimit("ECOM", "7000"));
    ASSERT_EQ(serviceLimit("ATM"), "1500");
    ASSERT_EQ(serviceLimit("ECOM"), "7000");

    // The back tap happens while the refetch is set to fail, so any limit the reopened screen
    // shows must come from what this screen handed back.
    ASSERT_TRUE(returnWhileRefetchFails(screen->backimage()));
    const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(events.tap(card->nuv_transaction_limit_view()));
    settle();
    screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(screen);

    for (const auto& section : screen->limitSections) {
        const std::string channel(quelvarin::rawValue(section.key));
        const int index = sectionOf(channel);
        ASSERT_TRUE(tapHeader(index)) << channel;
        revealRow(index);
        const auto shown = row(index);
        ASSERT_TRUE(shown) << channel;
        EXPECT_EQ(screen->limitSections[index].items.front().amount, serviceLimit(channel)) << channel;
        // The edit view is hidden exactly when the service holds no limit for the channel. For
        // example, ATM at "1500" shows its edit view, while a channel with an empty limit gets the
        // form instead.
        EXPECT_EQ(shown->editView.lock()->isHidden(), serviceLimit(channel).empty()) << channel;
        // Closes the section so that the next channel's row is the only one open.
        ASSERT_TRUE(tapHeader(index)) << channel;
    }
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(tapHeader(atm));
    revealRow(atm);
    // The stored "1500" is shown with the rupee sign and digit grouping.
    EXPECT_EQ(shownLimit(atm), "₹ 1,500") << "as the cardholder reads it";
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachFailure, TransactionLimitReturnTest, cardtest::everyRefetchFailure,
                         cardtest::refetchFailureTestName);

} // namespace limitstest

namespace limitstest {

TEST_F(TransactionLimitFlowTest, WithoutReadablePreferencesTheTileAsksNothingAndTheReturnBringsTheLimits) {
    startService("fetchPreferences=wrong-key");
    const auto card = presentCard();
    ASSERT_TRUE(card);
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel")) << "the unreadable reply is told";
    settle();
    // Clearing the faults after the alert means later fetches succeed, so the one logged request
    // is the one that failed.
    service->clearFaults();
    ASSERT_TRUE(events.tap(card->nuv_transaction_limit_view()));
    settle();
    // A count of one means opening the tile sent no new preferences request.
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 1u) << "the tile asks nothing";
    screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(screen);
    const int pos = sectionOf("POS");
    ASSERT_TRUE(tapHeader(pos));
    revealRow(pos);
    EXPECT_EQ(shownLimit(pos), "Not known");

    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();
    // The card screen refetches as it reappears, now without a fault, so POS shows the service's
    // 50000.
    ASSERT_TRUE(openFromCard());
    ASSERT_TRUE(tapHeader(pos));
    revealRow(pos);
    EXPECT_EQ(serviceLimit("POS"), "50000");
    EXPECT_EQ(shownLimit(pos), "₹ 50,000") << "the limit the card service holds";
}

} // namespace limitstest
