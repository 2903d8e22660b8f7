#include "ManageCardFixture.h"

#include "cardservice/Fault.h"
#include "hud/ProgressOverlay.h"
#include "testing/Finders.h"
#include "ui/view/VisualEffectView.h"

#include <functional>
#include <tuple>

// A card whose status the card service has not sent: the manage-card tile opens the form without it,
// its block rows "Not known", and asks nothing; the card screen's return asks for the card details,
// and the card face and the next opening follow what comes. Card details that come without a status leave it
// unsaid on the face and on the block rows alike, whose switches show off and block the card as any
// other; a status in the card service's own words, naming no state the block switches know, shows
// the card not locked and leaves the block switches as configured.

namespace managecardunknownstatus {

/// A state of the card, the operation that does not answer while the card first shows, and what the
/// face and the block switches show once the status has come.
struct UnknownStatusCase {
    const char* name;
    const char* state;
    const char* silentOperation;
    bool locked;
    bool temporaryOn;
    bool permanentOn;
    bool enabled;
};

void PrintTo(const UnknownStatusCase& statusCase, std::ostream* out) {
    *out << statusCase.name;
}

class ManageCardUnknownStatusTest : public managecardtest::ManageCardTest,
                                    public ::testing::WithParamInterface<UnknownStatusCase> {
protected:
    /// Taps the manage-card tile and lets what follows run; the form pushed, or null.
    std::shared_ptr<quelvarin::ManageCardViewController>
    tapManageCard(const quelvarin::NuvCDViewController& card) {
        if (!events.tap(card.nuv_control_card_view())) {
            return nullptr;
        }
        settle();
        screen = app.presentedScreen<quelvarin::ManageCardViewController>();
        return screen;
    }

    /// The face and the block switches against the case.
    void expectTheServicesStatus(const quelvarin::NuvCDViewController& card) {
        const auto& statusCase = GetParam();
        EXPECT_EQ(card.nuv_cardLockView()->isHidden(), !statusCase.locked) << "the lock overlay";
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
};

TEST_P(ManageCardUnknownStatusTest, TheFormOpensWithTheStatusNotKnownAndTheReturnBringsIt) {
    const auto& statusCase = GetParam();
    startService(std::string(statusCase.state) + "," + statusCase.silentOperation + "=unauthenticated");
    const auto card = presentCard();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->nuv_cardLockView()->isHidden()) << "no status came: nothing says locked";
    const auto asked = service->requestLog().entries("cardDetails").size();

    // While no status has come the form opens at once without it, asking nothing; the card screen's
    // return asks again, and brings the status to the next opening.
    ASSERT_TRUE(tapManageCard(*card)) << "the form opens with what is known";
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), asked) << "the tile asks nothing";
    ASSERT_TRUE(tapHeader(managecardtest::blockSection));
    EXPECT_EQ(shownRow(managecardtest::blockSection, 0), managecardtest::notKnownRow);
    service->clearFaults();
    ASSERT_TRUE(events.tap(screen->backimage()));
    settle();
    ASSERT_TRUE(tapManageCard(*card));
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), asked + 1);
    expectTheServicesStatus(*card);
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    EachState, ManageCardUnknownStatusTest,
    ::testing::Values(
        UnknownStatusCase{"LockedUnvalidated", "card-locked", "validateDevice", true, true, false, true},
        UnknownStatusCase{"LockedWithoutDetails", "card-locked", "cardDetails", true, true, false, true},
        UnknownStatusCase{"BlockedUnvalidated", "card-blocked", "validateDevice", false, false, true, false},
        UnknownStatusCase{"BlockedWithoutDetails", "card-blocked", "cardDetails", false, false, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

/// The card details answering slowly: the progress overlay goes with the recent transactions, which
/// come while the card details are still on their way.
class ManageCardSlowStatusTest : public managecardtest::ManageCardTest {};

TEST_F(ManageCardSlowStatusTest, TheTileTappedBeforeTheStatusOpensTheFormWithIt) {
    startService("card-locked,fetchTransactions=delay:1500,cardDetails=delay:4000");
    app.launch(env, quelvarin::NuvFlowType::card);
    // The overlay gone while the card details are still unanswered: the transactions lifted it.
    const auto transactionsShown = [&] {
        const auto details = service->requestLog().entries("cardDetails");
        return !details.empty() && details.back().status == 0 && !hud::ProgressOverlay::shared().isVisible();
    };
    ASSERT_TRUE(env.runUntil(transactionsShown, 8));
    env.layout();
    const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(card);
    ASSERT_TRUE(card->nuv_cardLockView()->isHidden()) << "the card details are still on their way";

    // The cardholder taps twice while waiting.
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    env.runUntilIdle();
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 1u) << "the details on their way bring it";
    EXPECT_FALSE(card->nuv_cardLockView()->isHidden());
    ASSERT_TRUE(tapHeader(managecardtest::blockSection));
    EXPECT_TRUE(switchAt(managecardtest::blockSection, 0)->isOn()) << "Temporary Block";
    EXPECT_EQ(app.presentedNavigation()->viewControllers().size(), 2u) << "one form";
}

/// A state the card service holds while its card details leave out "status".
struct UnsaidStatusCase {
    const char* name;
    const char* state;
};

void PrintTo(const UnsaidStatusCase& statusCase, std::ostream* out) {
    *out << statusCase.name;
}

/// Manage Card opened from `card` at the first tap, with the card details the card screen holds, and
/// its block rows saying the status is not known beside switches that are off and can be flipped.
class BlockRowsNotKnownTest : public managecardtest::ManageCardTest {
protected:
    void expectManageCardOpensWithBlockRowsNotKnown(const quelvarin::NuvCDViewController& card) {
        const auto asked = service->requestLog().entries("cardDetails").size();
        ASSERT_TRUE(events.tap(card.nuv_control_card_view()));
        settle();
        screen = app.presentedScreen<quelvarin::ManageCardViewController>();
        ASSERT_TRUE(screen) << "Manage Card opens";
        EXPECT_EQ(service->requestLog().entries("cardDetails").size(), asked) << "nothing asked again";

        ASSERT_TRUE(tapHeader(managecardtest::blockSection));
        for (const int row : {0, 1}) {
            EXPECT_EQ(shownRow(managecardtest::blockSection, row), managecardtest::notKnownRow) << row;
        }
        settle();
        EXPECT_TRUE(service->requestLog().entries("block").empty());
        EXPECT_EQ(app.presentedNavigation()->viewControllers().size(), 2u);
        EXPECT_TRUE(app.closings.empty());
    }
};

class CardWithoutStatusTest : public BlockRowsNotKnownTest,
                              public ::testing::WithParamInterface<UnsaidStatusCase> {};

TEST_P(CardWithoutStatusTest, NeitherTheFaceNorTheBlockSwitchesClaimAStateAndManageCardOpens) {
    startService(std::string(GetParam().state) + ",cardDetails=no-status");
    const auto card = presentCard();
    ASSERT_TRUE(card);

    // The face says neither locked (no lock, no blur) nor unlocked (not a bare card).
    EXPECT_TRUE(card->nuv_cardLockView()->isHidden()) << "no lock";
    EXPECT_TRUE(card->nuv_cardLockOuterView()->isHidden());
    EXPECT_TRUE(ui::testing::findAllOfType<ui::VisualEffectView>(card->nuv_CardView()).empty()) << "no blur";
    ASSERT_FALSE(card->nuv_cardStatusUnknownView()->isHidden());
    EXPECT_TRUE(ui::testing::findByText("CARD STATUS UNKNOWN", card->nuv_cardStatusUnknownView()));

    expectManageCardOpensWithBlockRowsNotKnown(*card);
}

INSTANTIATE_TEST_SUITE_P(EachState, CardWithoutStatusTest,
                         ::testing::Values(UnsaidStatusCase{"Locked", "card-locked"},
                                           UnsaidStatusCase{"Blocked", "card-blocked"},
                                           UnsaidStatusCase{"Active", "default"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A status the card service sent in its own words, naming no state the block rows know: the card is
/// not locked, and both block switches stay as configured (off, and usable).
class UnnamedStatusTest : public managecardtest::ManageCardTest,
                          public ::testing::WithParamInterface<const char*> {};

TEST_P(UnnamedStatusTest, TheFaceShowsTheCardNotLockedAndTheCardCanBeBlocked) {
    service->updateState([](cardservice::IssuerState& state) { state.card.status = GetParam(); });
    startService();
    const auto card = presentCard();
    ASSERT_TRUE(card);
    EXPECT_TRUE(card->nuv_cardLockView()->isHidden()) << "not locked";
    EXPECT_TRUE(ui::testing::findAllOfType<ui::VisualEffectView>(card->nuv_CardView()).empty()) << "no blur";
    EXPECT_TRUE(card->nuv_cardStatusUnknownView()->isHidden()) << "the service sent a status";

    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen) << "Manage Card opens";
    ASSERT_TRUE(tapHeader(managecardtest::blockSection));
    for (const int row : {0, 1}) {
        scrollTo(managecardtest::blockSection, row);
        const auto cell = cellAt<quelvarin::ManageCardToggleTableCell>(managecardtest::blockSection, row);
        ASSERT_TRUE(cell) << row;
        const auto control = cell->enableSwitch.lock();
        EXPECT_FALSE(control->isHidden()) << row;
        EXPECT_TRUE(control->isEnabled()) << row;
        EXPECT_FALSE(control->isOn()) << row << ": as configured";
        EXPECT_TRUE(cell->stateLabel.lock()->isHidden()) << row << ": no \"Not known\"";
    }

    // The cardholder blocks the card for a while, as any card that is not locked.
    ASSERT_TRUE(flip(managecardtest::blockSection, 0));
    env.authenticator().queue(cardtest::Outcome::succeeded());
    ASSERT_TRUE(answerAlert(true, false) && awaitReplies("block", 1));
    const auto blocks = service->requestLog().entries("block");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks.front().request.value("flag", ""), "L");
    EXPECT_EQ(blocks.front().status, 200);
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachStatus, UnnamedStatusTest,
                         ::testing::Values("ACTIVE", "active", "Closed", "", " \t", "CARD LOCKED"),
                         [](const auto& info) {
                             const std::string status = info.param;
                             if (status.empty()) {
                                 return std::string("Empty");
                             }
                             if (status == " \t") {
                                 return std::string("Blanks");
                             }
                             std::string name;
                             for (const char c : status) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name + (status == "ACTIVE" ? "Capitals" : "");
                         });

/// A "cardDetails" reply whose status is left out or is no text.
struct StatusShape {
    const char* name;
    std::function<void(foundation::Json& status)> reshape;
};

/// A block the cardholder asks for: its row, and the flag the request carries.
struct BlockKind {
    const char* name;
    int row;
    const char* flag;
};

void PrintTo(const StatusShape& shape, std::ostream* out) {
    *out << shape.name;
}

void PrintTo(const BlockKind& kind, std::ostream* out) {
    *out << kind.name;
}

const StatusShape statusShapes[] = {
    {"LeftOut", {}},
    {"Null", [](foundation::Json& status) { status = nullptr; }},
    {"Number", [](foundation::Json& status) { status = 3; }},
    {"Object",
     [](foundation::Json& status) {
         status = foundation::Json{{"code", "LOCKED"}};
     }},
};

const BlockKind blockKinds[] = {{"Temporary", 0, "L"}, {"Permanent", 1, "BL"}};

/// The card details' status left out or not text: both block rows say "Not known", and either block
/// goes through its confirmation to "block"; the rows then show what the card service confirmed.
class UnknownStatusBlockTest : public managecardtest::ManageCardTest,
                               public ::testing::WithParamInterface<std::tuple<StatusShape, BlockKind>> {
protected:
    void SetUp() override {
        const auto& shape = std::get<0>(GetParam());
        service->setFault("cardDetails", cardservice::Fault::reshaped([shape](foundation::Json& reply) {
                              auto& result = reply["result"];
                              if (shape.reshape) {
                                  shape.reshape(result["status"]);
                              } else {
                                  result.erase("status");
                              }
                          }));
    }
};

TEST_P(UnknownStatusBlockTest, EitherBlockGoesOutAndTheRowsShowWhatTheServiceConfirmed) {
    using managecardtest::blockSection;
    using managecardtest::notKnownRow;
    using managecardtest::ShownRow;
    const auto& kind = std::get<1>(GetParam());
    ASSERT_TRUE(openManageCard());
    ASSERT_TRUE(tapHeader(blockSection));
    ASSERT_EQ(shownRow(blockSection, 0), notKnownRow);
    ASSERT_EQ(shownRow(blockSection, 1), notKnownRow);

    ASSERT_TRUE(flip(blockSection, kind.row));
    ASSERT_TRUE(screen->genericAlertView()) << "the block asks first";
    env.authenticator().queue(cardtest::Outcome::succeeded());
    ASSERT_TRUE(answerAlert(true));
    if (kind.row == 1) {
        // The permanent block's code, then the device owner.
        ASSERT_TRUE(enterSentCode());
    }
    EXPECT_EQ(env.authenticator().promptCount(), 1u);
    const auto blocks = service->requestLog().entries("block");
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].request.value("flag", ""), kind.flag);
    EXPECT_EQ(blocks[0].status, 200);
    EXPECT_EQ(blocks[0].request.contains("otp"), kind.row == 1);

    // Under the success alert the rows show the card's confirmed status, no longer "Not known".
    ASSERT_TRUE(screen->genericAlertView());
    if (kind.row == 0) {
        EXPECT_EQ(service->state().card.status, "LOCKED");
        EXPECT_EQ(shownRow(blockSection, 0), (ShownRow{"", true, true}));
        EXPECT_EQ(shownRow(blockSection, 1), (ShownRow{"", false, true}));
    } else {
        EXPECT_EQ(service->state().card.status, "BLOCKED");
        EXPECT_EQ(shownRow(blockSection, 0), (ShownRow{"", false, false}));
        EXPECT_EQ(shownRow(blockSection, 1), (ShownRow{"", true, false}));
    }
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachShape, UnknownStatusBlockTest,
                         ::testing::Combine(::testing::ValuesIn(statusShapes),
                                            ::testing::ValuesIn(blockKinds)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace managecardunknownstatus
