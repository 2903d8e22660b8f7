#include "Quelvarin/card/RefetchFailure.h"
#include "Quelvarin/controls/ManageCardFixture.h"
#include "Quelvarin/controls/TransactionLimitFixture.h"

#include "cardservice/Fault.h"
#include "net/Reachability.h"
#include "testing/Presentation.h"

// The limits and manage-card tiles as a cardholder meets them while the card service cannot give
// the preferences (nor, for Manage Card, the card details): once the card screen's fetch has failed,
// or its error was cancelled, a tile asks for nothing and opens the screen with what the card screen
// knows, its rows saying what is not known. A reply already on its way is waited for.

namespace {

using cardservice::Fault;
using cardtest::RefetchFailure;

/// `kind` as a fault of every request of an operation; no network is a 500 while the card first
/// shows (the network goes once it has).
Fault everyRequestFailing(RefetchFailure kind) {
    switch (kind) {
    case RefetchFailure::serverErrorCancelled:
    case RefetchFailure::offline:
        return Fault::error(500, "QD9999", "Busy");
    case RefetchFailure::dropped:
        return Fault::unauthenticated();
    case RefetchFailure::wrongKey:
        return Fault::wrongKey();
    case RefetchFailure::notBase64:
        return Fault::notBase64();
    case RefetchFailure::refused:
        return Fault::refused();
    case RefetchFailure::noResult:
        return Fault::noResult();
    }
    return Fault::error(500, "QD9999", "Busy");
}

class TileWithoutRepliesTest : public managecardtest::ManageCardTest,
                               public limitstest::TransactionLimitFlowTest,
                               public ::testing::WithParamInterface<RefetchFailure> {
protected:
    void TearDown() override {
        net::Reachability::shared().force(true);
        CardFlowTest::TearDown();
    }

    /// The card screen shown while every "fetchPreferences" (and every request of `alsoFailing`)
    /// fails as the parameter says, each error the chain showed cancelled; then, for no network,
    /// the network gone.
    std::shared_ptr<quelvarin::NuvCDViewController> showCard(std::optional<std::string> alsoFailing = {}) {
        startService();
        service->setFault("fetchPreferences", everyRequestFailing(GetParam()));
        if (alsoFailing) {
            service->setFault(*alsoFailing, everyRequestFailing(cardDetailsFailure()));
        }
        const auto card = presentCard();
        cancelEveryError();
        if (GetParam() == RefetchFailure::offline) {
            net::Reachability::shared().force(false);
        }
        return card;
    }

    /// The card details fail as the parameter says where that leaves the card screen open (a reply
    /// that cannot be read closes it, as the card details' own path), otherwise with a 500.
    RefetchFailure cardDetailsFailure() const {
        const auto kind = GetParam();
        return kind == RefetchFailure::dropped || kind == RefetchFailure::offline
                   ? kind
                   : RefetchFailure::serverErrorCancelled;
    }

    /// Answers "Cancel" to every error alert, one after the other, as they come.
    void cancelEveryError() {
        for (int shown = 0; shown < 4 && ui::testing::currentAlert(); ++shown) {
            ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
            CardFlowTest::settle();
        }
        EXPECT_FALSE(ui::testing::currentAlert());
    }

    std::size_t requests(const std::string& operation) const {
        return service->requestLog().entries(operation).size();
    }
};

TEST_P(TileWithoutRepliesTest, TheLimitsTileOpensTheScreenWithNoLimitClaimed) {
    const auto card = showCard();
    ASSERT_TRUE(card);
    const auto asked = requests("fetchPreferences");

    ASSERT_TRUE(events.tap(card->nuv_transaction_limit_view()));
    CardFlowTest::settle();
    cancelEveryError();

    EXPECT_EQ(requests("fetchPreferences"), asked) << "the tile asks for nothing";
    limitstest::TransactionLimitFlowTest::screen =
        app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(limitstest::TransactionLimitFlowTest::screen) << "the limits screen opens";
    const auto& sections = limitstest::TransactionLimitFlowTest::screen->limitSections;
    ASSERT_FALSE(sections.empty()) << "every configured channel has its row";
    for (int section = 0; section < static_cast<int>(sections.size()); ++section) {
        ASSERT_TRUE(limitstest::TransactionLimitFlowTest::tapHeader(section)) << section;
        revealRow(section);
        EXPECT_EQ(shownLimit(section), "Not known") << section << ": no limit the card service did not send";
    }
    EXPECT_TRUE(app.closings.empty());
    EXPECT_EQ(app.presentedNavigation()->viewControllers().size(), 2u) << "one screen";
}

TEST_P(TileWithoutRepliesTest, TheManageCardTileOpensTheFormWithItsRowsNotKnown) {
    const auto card = showCard("cardDetails");
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->nuv_OuterView()->isHidden()) << "no card details came";
    const auto askedDetails = requests("cardDetails");
    const auto askedPreferences = requests("fetchPreferences");

    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    CardFlowTest::settle();
    cancelEveryError();

    EXPECT_EQ(requests("cardDetails"), askedDetails) << "the tile asks for nothing";
    EXPECT_EQ(requests("fetchPreferences"), askedPreferences);
    managecardtest::ManageCardTest::screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(managecardtest::ManageCardTest::screen) << "Manage Card opens";
    for (const int section : {managecardtest::blockSection, managecardtest::settingsSection}) {
        ASSERT_TRUE(managecardtest::ManageCardTest::tapHeader(section)) << section;
        const auto rows = managecardtest::ManageCardTest::table()->numberOfRowsInSection(section);
        ASSERT_GT(rows, 0) << section;
        for (int row = 0; row < rows; ++row) {
            scrollTo(section, row);
            const auto cell = cellAt<quelvarin::ManageCardToggleTableCell>(section, row);
            ASSERT_TRUE(cell) << section << "/" << row;
            const auto state = cell->stateLabel.lock();
            ASSERT_TRUE(state) << section << "/" << row;
            EXPECT_FALSE(state->isHidden()) << section << "/" << row;
            EXPECT_EQ(cardtest::textOf(state), "Not known") << section << "/" << row;
        }
        ASSERT_TRUE(managecardtest::ManageCardTest::tapHeader(section)) << section;
    }
    EXPECT_TRUE(app.closings.empty());
    EXPECT_EQ(app.presentedNavigation()->viewControllers().size(), 2u) << "one form";
}

INSTANTIATE_TEST_SUITE_P(EachFailure, TileWithoutRepliesTest, cardtest::everyRefetchFailure,
                         cardtest::refetchFailureTestName);

class TileAfterFailureTest : public limitstest::TransactionLimitFlowTest {};

// A fetch that failed leaves nothing held: the card screen's next appearance asks again, and the
// next opening shows what came.
TEST_F(TileAfterFailureTest, TheNextOpeningShowsWhatTheServiceSendsThen) {
    startService("fetchPreferences=500");
    const auto card = presentCard();
    ASSERT_TRUE(card && ui::testing::tapAlertAction("Cancel"));
    settle();
    ASSERT_TRUE(events.tap(card->nuv_transaction_limit_view()));
    settle();
    ASSERT_TRUE(app.presentedScreen<quelvarin::TransactionLimitViewController>());

    service->clearFaults();
    ASSERT_TRUE(events.tap(app.presentedScreen<quelvarin::TransactionLimitViewController>()->backimage()));
    settle();
    ASSERT_TRUE(openFromCard());
    const int pos = sectionOf("POS");
    ASSERT_TRUE(tapHeader(pos));
    revealRow(pos);
    EXPECT_EQ(shownLimit(pos), "₹ 50,000") << "the limit the card service holds";
    EXPECT_FALSE(ui::testing::currentAlert());
}

// A limit confirmed while the preferences could not be read is all the card screen knows of them:
// the next opening, still without them, shows that limit and "Not known" for the others, never an
// empty form as if they had no limit; a channel confirmed on Manage Card tells nothing of limits.
TEST_F(TileAfterFailureTest, WhatIsConfirmedWithoutThePreferencesClaimsNoOtherLimit) {
    startService("fetchPreferences=500");
    const auto card = presentCard();
    ASSERT_TRUE(card && ui::testing::tapAlertAction("Cancel"));
    settle();
    const auto cancelEveryError = [&] {
        while (ui::testing::currentAlert() && ui::testing::tapAlertAction("Cancel")) {
            settle();
        }
    };
    const auto openFromTheTile = [&] {
        screen.reset();
        if (!events.tap(card->nuv_transaction_limit_view())) {
            return false;
        }
        settle();
        cancelEveryError();
        screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
        return screen != nullptr;
    };
    ASSERT_TRUE(openFromTheTile());
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(openForm(atm) && typeAmount(atm, "2500") && tapSave(atm));
    settle();
    ASSERT_TRUE(tapContinue()) << "the success alert";

    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();
    cancelEveryError(); // the card screen asks for the preferences again as it reappears
    ASSERT_TRUE(openFromTheTile());
    const int pos = sectionOf("POS");
    ASSERT_TRUE(tapHeader(atm) && tapHeader(pos));
    revealRow(atm);
    EXPECT_EQ(shownLimit(atm), "₹ 2,500") << "the limit the card service confirmed";
    revealRow(pos);
    EXPECT_EQ(shownLimit(pos), "Not known") << "no empty form as if POS had no limit";
    EXPECT_TRUE(app.closings.empty());
}

// A tile tapped while the card screen's own "fetchPreferences" is on its way waits for that reply:
// one request, one screen, with what it brought.
TEST_F(TileAfterFailureTest, ATileTappedWhileThePreferencesAreOnTheirWayWaitsForThem) {
    startService("fetchTransactions=delay:1500,fetchPreferences=delay:4000");
    const auto card = presentCardWhileWaitingFor("fetchPreferences");
    ASSERT_TRUE(card);

    ASSERT_TRUE(events.tap(card->nuv_transaction_limit_view()));
    env.runUntilIdle();
    ASSERT_TRUE(events.tap(card->nuv_transaction_limit_view()));
    settle();
    screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 1u) << "the reply on its way served";
    EXPECT_EQ(app.presentedNavigation()->viewControllers().size(), 2u) << "one screen";
    const int pos = sectionOf("POS");
    ASSERT_TRUE(tapHeader(pos));
    revealRow(pos);
    EXPECT_EQ(shownLimit(pos), "₹ 50,000");
}

} // namespace
