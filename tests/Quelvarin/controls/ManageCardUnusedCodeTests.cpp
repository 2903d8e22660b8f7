#include "ManageCardFixture.h"

// A code the cardholder was sent and never used (the reveal's, or one of a pop-up closed, before or
// after a resend) does not stand in the way of the temporary block and the unlock, which the
// device owner confirms alone.

namespace managecardtest {

using cardtest::Outcome;

class ManageCardUnusedCodeTest : public ManageCardTest {
protected:
    /// Reveals the card with the code the service sent and the device owner, then opens the
    /// manage-card screen from its tile.
    bool revealThenManage() {
        startService();
        const auto card = presentCard();
        if (!card || !events.tap(card->nuv_SecurityViewButton())) {
            return false;
        }
        settle();
        const auto sent = service->state().outstandingOtps;
        env.authenticator().queue(Outcome::succeeded());
        if (sent.empty() || !enterOTP(*card, sent.back())) {
            return false;
        }
        settle();
        return card->isRevealed() && openFromCard();
    }

    /// Opens the manage-card screen from the card screen's tile.
    bool openFromCard() {
        const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
        if (!card || !events.tap(card->nuv_control_card_view())) {
            return false;
        }
        settle();
        screen = app.presentedScreen<quelvarin::ManageCardViewController>();
        return screen != nullptr;
    }

    /// Starts the permanent block and closes its code pop-up, after a resend when asked.
    bool closeThePermanentBlocksCode(bool resendFirst) {
        if (!openManageCard() || !tapHeader(blockSection) || !flip(blockSection, 1) || !answerAlert(true)) {
            return false;
        }
        auto popup = screen->otpView();
        if (popup && resendFirst) {
            env.advance(181); // the countdown ends before a new code is offered
            if (!events.tap(popup->resendBtn.lock())) {
                return false;
            }
            settle();
        }
        popup = screen->otpView();
        if (!popup || !events.tap(popup->closeBtn.lock())) {
            return false;
        }
        settle();
        return !screen->otpView();
    }

    /// Opens the block section unless it is open.
    bool showBlockSection() {
        return !screen->cardSections().at(blockSection).collapsed || tapHeader(blockSection);
    }

    /// Blocks temporarily, then unlocks, each passing the device owner.
    void lockThenUnlock() {
        ASSERT_TRUE(showBlockSection());
        ASSERT_TRUE(flip(blockSection, 0));
        env.authenticator().queue(Outcome::succeeded());
        ASSERT_TRUE(answerAlert(true));
        EXPECT_EQ(service->state().card.status, "LOCKED");
        EXPECT_EQ(alertText(), "Your card has been Blocked Temporarily ");
        ASSERT_TRUE(answerAlert(true));
        ASSERT_TRUE(openFromCard());
        ASSERT_TRUE(showBlockSection());
        env.authenticator().queue(Outcome::succeeded());
        ASSERT_TRUE(flip(blockSection, 0));
        EXPECT_EQ(service->state().card.status, "ALLOWED");
        EXPECT_EQ(alertText(), "Your card has been Unblocked");
        EXPECT_EQ(env.consoleText().find("The one-time password is not valid"), std::string::npos);
    }
};

TEST_F(ManageCardUnusedCodeTest, AfterARevealTheCardLocksAndUnlocks) {
    ASSERT_TRUE(revealThenManage());
    ASSERT_FALSE(service->state().outstandingOtps.empty()) << "the reveal's code is checked on the device";
    lockThenUnlock();
}

TEST_F(ManageCardUnusedCodeTest, AfterACodePopUpClosedTheCardLocksAndUnlocks) {
    ASSERT_TRUE(closeThePermanentBlocksCode(false));
    lockThenUnlock();
}

TEST_F(ManageCardUnusedCodeTest, AfterAResendAndAClosedPopUpTheCardLocksAndUnlocks) {
    ASSERT_TRUE(closeThePermanentBlocksCode(true));
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 2u) << "sent, then sent again";
    lockThenUnlock();
}

} // namespace managecardtest
