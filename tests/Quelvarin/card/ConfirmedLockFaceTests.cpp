/*
 * Checks that after manage card's temporary block, the card screen shows the card locked and
 * masked, even when fetching the card details again fails. Each of the four cases may first reveal
 * the details, then goes to manage card and requests the block. It then makes cardDetails fail,
 * either with a 500 that is cancelled from its alert or with an authentication challenge, and
 * returns through the success alert. The test checks that the same card screen instance is back
 * and that its view tree holds neither the full number nor the security code. Last, the lock
 * overlay leads back to manage card with the block switch on.
 */
#include "Quelvarin/controls/ManageCardFixture.h"

#include "testing/Presentation.h"
#include "testing/TreeDump.h"

// A temporary block the card service confirmed: back on the card screen, the face shows the card
// locked and withholds what the service withholds, even when the card details cannot be fetched
// again.

namespace confirmedlockface {

/// How the card screen's fetch of the card details fails after the block.
enum class DetailsFailure { serverErrorCancelled, unauthenticated };

/// A failure, and whether the cardholder had revealed the details before leaving for manage card.
struct ConfirmedLockCase {
    DetailsFailure failure;
    bool revealedBefore;
};

// Gives each case a readable label in test failure output, such as "401 challenge, revealed
// before".
void PrintTo(const ConfirmedLockCase& lockCase, std::ostream* out) {
    *out << (lockCase.failure == DetailsFailure::serverErrorCancelled ? "500" : "401 challenge")
         << (lockCase.revealedBefore ? ", revealed before" : "");
}

class ConfirmedLockFaceTest : public managecardtest::ManageCardTest,
                              public ::testing::WithParamInterface<ConfirmedLockCase> {
protected:
    // The card screen currently presented by the app, or null when another screen is on top.
    std::shared_ptr<quelvarin::NuvCDViewController> card() const {
        return app.presentedScreen<quelvarin::NuvCDViewController>();
    }
};

TEST_P(ConfirmedLockFaceTest, TheFaceFollowsTheBlockAndNeverRevealsTheEarlierCopy) {
    const auto& lockCase = GetParam();
    startService();
    const auto shown = presentCard();
    ASSERT_TRUE(shown);
    const auto number = service->state().card.cardNumber;
    // The service's security code is read before the block, so the test can later search the whole
    // tree for it.
    const auto cvv = service->state().card.cvv;
    if (lockCase.revealedBefore) {
        ASSERT_TRUE(events.tap(shown->nuv_SecurityViewButton()));
        settle();
        // The device-owner success is queued before the code, as the reveal asks for both.
        env.authenticator().queue(cardtest::Outcome::succeeded());
        ASSERT_TRUE(enterOTP(*shown, "135790"));
        settle();
        ASSERT_TRUE(shown->isRevealed());
        ASSERT_EQ(cardtest::textOf(shown->nuv_SecurityCodeLabel()), cvv);
    }
    // The card's control view leads to manage card, whose screen the fixture's helpers then drive.
    ASSERT_TRUE(events.tap(shown->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(requestTemporaryBlock());
    ASSERT_EQ(service->state().card.status, "LOCKED");

    // The fault is set after the block but before the success alert is answered, so the refetch
    // that follows the return to the card screen is the request that fails.
    service->setFault("cardDetails", lockCase.failure == DetailsFailure::serverErrorCancelled
                                         ? cardservice::Fault::error(500, "QD9999", "Busy")
                                         : cardservice::Fault::unauthenticated());
    ASSERT_TRUE(answerAlert(true)) << "the success alert leads back to the card screen";
    // Only the 500 case is answered with Cancel; in the challenge case no alert is tapped.
    if (lockCase.failure == DetailsFailure::serverErrorCancelled) {
        ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
        settle();
    }
    // Faults are cleared before the checks, so the later visit to manage card reads the service
    // normally.
    service->clearFaults();
    const auto face = card();
    // The same instance that may have held the revealed copy must now show the masked face.
    ASSERT_EQ(face, shown);

    EXPECT_FALSE(face->nuv_cardLockView()->isHidden()) << "the face shows the card locked";
    EXPECT_FALSE(face->nuv_cardLockOuterView()->isHidden());
    EXPECT_EQ(cardtest::textOf(face->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_EQ(cardtest::textOf(face->nuv_SecurityCodeLabel()), "XXX");
    EXPECT_EQ(face->nuv_SecurityViewButton()->accessibilityLabel(), "Show card details");
    EXPECT_TRUE(face->nuv_copyButton()->isHidden());
    // Searching a dump of the whole view tree catches the code or full number in any subview, not
    // only in the labels checked above.
    const auto dump = ui::testing::dumpTree(face->view());
    EXPECT_EQ(dump.find(cvv), std::string::npos) << "the security code the service now withholds";
    EXPECT_EQ(dump.find("4111 1111 1111 1111"), std::string::npos);

    // The overlay over the eye leads to manage card, which shows the block the service confirmed.
    ASSERT_TRUE(events.tap(face->nuv_cardLockOuterView()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(tapHeader(managecardtest::blockSection));
    EXPECT_TRUE(switchAt(managecardtest::blockSection, 0)->isOn());
    // An empty closings list means the host was never told the framework ended.
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachFailure, ConfirmedLockFaceTest,
                         ::testing::Values(ConfirmedLockCase{DetailsFailure::serverErrorCancelled, false},
                                           ConfirmedLockCase{DetailsFailure::serverErrorCancelled, true},
                                           ConfirmedLockCase{DetailsFailure::unauthenticated, false},
                                           ConfirmedLockCase{DetailsFailure::unauthenticated, true}),
                         [](const auto& info) {
                             // Names each instance from its case, for example {unauthenticated,
                             // true} becomes "UnauthenticatedRevealedBefore".
                             return std::string(info.param.failure == DetailsFailure::serverErrorCancelled
                                                    ? "ServerErrorCancelled"
                                                    : "Unauthenticated") +
                                    (info.param.revealedBefore ? "RevealedBefore" : "");
                         });

} // namespace confirmedlockface
