#include "Quelvarin/card/CardFlowFixture.h"
#include "Quelvarin/controls/ManageCardFixture.h"
#include "Quelvarin/controls/TransactionLimitFixture.h"

#include "cardservice/Fault.h"
#include "testing/Presentation.h"

#include <ostream>
#include <string>
#include <vector>

// The limits and manage-card tiles as a cardholder meets them once the card screen's fetch of what
// they show has failed and its error was cancelled: a tile asks the card service nothing of its own,
// so whatever the card service would now answer cannot close the framework. It opens its screen at
// once with what the card screen holds, each row saying what is not known.

namespace {

using cardservice::Fault;

/// A reply the card service would give a request of the tile's own.
struct FailureKind {
    const char* name;
    Fault fault;
};

void PrintTo(const FailureKind& kind, std::ostream* out) {
    *out << kind.name;
}

std::string kindName(const ::testing::TestParamInfo<FailureKind>& info) {
    return info.param.name;
}

/// What fails any fetch; a card without its number is a failure of the card details alone.
std::vector<FailureKind> failuresOfAnyFetch() {
    return {
        {"DeviceNotRegistered", Fault::error(403, "QD1001", "This device is not registered for the card")},
        {"ServerError", Fault::error(500, "QD9999", "Busy")},
        {"Unreadable", Fault::notBase64()},
        {"ConnectionDropped", Fault::drop()}};
}

std::vector<FailureKind> failuresOfTheCardDetails() {
    auto kinds = failuresOfAnyFetch();
    kinds.push_back({"CardWithoutItsNumber",
                     Fault::withRecord({{"result", {{"nameOnCard", "ASHA RAO"}, {"status", "ACTIVE"}}}})});
    return kinds;
}

class TileOpensWithWhatIsHeldTest : public managecardtest::ManageCardTest,
                                    public limitstest::TransactionLimitFlowTest,
                                    public ::testing::WithParamInterface<FailureKind> {
protected:
    /// The card screen once its first `operation` failed with a 500 whose error was cancelled, the
    /// card service now failing every `operation` as the parameter says; null when the screen did not
    /// stay.
    std::shared_ptr<quelvarin::NuvCDViewController>
    showCardAfterACancelledFailureOf(const std::string& operation) {
        startService();
        service->setFault(operation, Fault::error(500, "QD9999", "Busy").once());
        const auto card = presentCard();
        if (!card || !ui::testing::tapAlertAction("Cancel")) {
            return nullptr;
        }
        CardFlowTest::settle();
        service->setFault(operation, GetParam().fault);
        asked = service->requestLog().size();
        return app.presentedScreen<quelvarin::NuvCDViewController>();
    }

    /// Taps `tile` and lets what follows run; true when nothing was asked, no alert shows and the
    /// host was told nothing.
    bool tapAsksNothing(const std::shared_ptr<ui::View>& tile) {
        if (!events.tap(tile)) {
            return false;
        }
        CardFlowTest::settle();
        EXPECT_EQ(service->requestLog().size(), asked) << "the tile asks the card service nothing";
        EXPECT_FALSE(ui::testing::currentAlert());
        EXPECT_TRUE(app.closings.empty());
        return service->requestLog().size() == asked && !ui::testing::currentAlert() && app.closings.empty();
    }

    std::size_t asked = 0;
};

class ManageCardTileTest : public TileOpensWithWhatIsHeldTest {};

TEST_P(ManageCardTileTest, OpensTheFormAtOnceWithItsRowsNotKnown) {
    using namespace managecardtest;
    const auto card = showCardAfterACancelledFailureOf("cardDetails");
    ASSERT_TRUE(card);
    ASSERT_TRUE(tapAsksNothing(card->nuv_control_card_view()));

    ManageCardTest::screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(ManageCardTest::screen) << "Manage Card opens";
    ASSERT_TRUE(ManageCardTest::tapHeader(blockSection));
    for (const int row : {0, 1}) {
        EXPECT_EQ(shownRow(blockSection, row), notKnownRow) << row;
    }
    ASSERT_TRUE(ManageCardTest::tapHeader(settingsSection));
    for (int row = 0; row < static_cast<int>(settingsChannels.size()); ++row) {
        EXPECT_EQ(shownRow(settingsSection, row), notKnownRow) << settingsChannels[row];
    }
}

INSTANTIATE_TEST_SUITE_P(EachFailure, ManageCardTileTest, ::testing::ValuesIn(failuresOfTheCardDetails()),
                         kindName);

class LimitsTileTest : public TileOpensWithWhatIsHeldTest {};

TEST_P(LimitsTileTest, OpensTheScreenAtOnceWithNoLimitClaimed) {
    const auto card = showCardAfterACancelledFailureOf("fetchPreferences");
    ASSERT_TRUE(card);
    ASSERT_TRUE(tapAsksNothing(card->nuv_transaction_limit_view()));

    TransactionLimitFlowTest::screen = app.presentedScreen<quelvarin::TransactionLimitViewController>();
    ASSERT_TRUE(TransactionLimitFlowTest::screen) << "the limits screen opens";
    const int atm = sectionOf("ATM");
    ASSERT_TRUE(TransactionLimitFlowTest::tapHeader(atm));
    revealRow(atm);
    EXPECT_EQ(shownLimit(atm), "Not known");
}

INSTANTIATE_TEST_SUITE_P(EachFailure, LimitsTileTest, ::testing::ValuesIn(failuresOfAnyFetch()), kindName);

class TileTapTest : public managecardtest::ManageCardTest {};

// Questions that are empty leave the card screen up on a device not yet bound, where the card
// service refuses the card to the device: Manage Card opens all the same, its block rows not known.
TEST_F(TileTapTest, ManageCardOpensWhereTheCardServiceRefusesTheCardToTheDevice) {
    using namespace managecardtest;
    startService("device-unbound,no-questions");
    const auto card = presentCard();
    ASSERT_TRUE(card);
    ASSERT_FALSE(questionsScreen());
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    EXPECT_TRUE(service->requestLog().entries("cardDetails").empty()) << "no card asked for";
    EXPECT_TRUE(app.closings.empty());
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen) << "Manage Card opens";
    ASSERT_TRUE(tapHeader(blockSection));
    EXPECT_EQ(shownRow(blockSection, 0), notKnownRow);
}

// The card details on their way when Manage Card and then the eye are tapped: both wait for them, and
// both go on once they have come.
TEST_F(TileTapTest, ATileAndTheEyeWaitingForTheSameCardBothGoOn) {
    startService("fetchTransactions=delay:1500,cardDetails=delay:4000");
    const auto card = presentCardWhileWaitingFor("cardDetails");
    ASSERT_TRUE(card);
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    env.runUntilIdle();
    ASSERT_TRUE(events.tap(card->nuv_SecurityViewButton()));
    settle();

    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 1u) << "the reply on its way served both";
    EXPECT_TRUE(app.presentedScreen<quelvarin::ManageCardViewController>()) << "Manage Card opens";
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 1u)
        << "the reveal's first step asks a code";
    EXPECT_TRUE(app.closings.empty());
}

} // namespace
