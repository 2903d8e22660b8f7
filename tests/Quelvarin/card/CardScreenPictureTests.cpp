/*
 * Renders card-flow screens against the local card service and compares each picture with a stored
 * golden image. Each test starts the service, optionally in a named scenario, presents the card
 * and calls picture(), which lays the screen out before rendering. startService pins every
 * transaction's time so the rows render the same on every run. Dark style and language are set
 * before the service starts, so the card screen comes up with them already in place.
 */
#include "CardFlowFixture.h"

#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "render/Render.h"
#include "testing/Golden.h"

namespace {

using namespace cardtest;

/// The card flow's screens as a cardholder sees them, against the local card service's test card.
class CardScreenPictures : public CardFlowTest {
protected:
    /// The service's transactions at fixed times, so that the rows read the same on every run.
    void startService(std::string_view scenario = "") {
        CardFlowTest::startService(scenario);
        // Runs after the base start, so these times replace whatever the scenario seeded.
        service->updateState([](cardservice::IssuerState& state) {
            constexpr std::int64_t firstOfDecember2026 = 1796083200000;
            constexpr std::int64_t hours = 3600 * 1000;
            std::int64_t offset = 0;
            for (auto& transaction : state.transactions.entries()) {
                // Each entry is 53 hours before the one held ahead of it: the first sits at the
                // base plus 10 hours, the second at the base minus 43 hours, and the third at the
                // base minus 96 hours.
                transaction.createdMs = firstOfDecember2026 + 10 * hours - offset;
                offset += 53 * hours;
            }
        });
    }

    ui::render::Bitmap picture() {
        // Layout runs first so that pending changes, such as a reveal or a language switch, are in
        // the rendered bitmap.
        env.layout();
        return ui::render::renderScreen();
    }
    /// Reveals the card through its code and the device owner.
    void reveal(const quelvarin::NuvCDViewController& screen) {
        ASSERT_TRUE(events.tap(screen.nuv_SecurityViewButton()));
        settle();
        // The success is queued before the code is typed, so the device-owner check that follows
        // the code finds its outcome waiting.
        env.authenticator().queue(Outcome::succeeded());
        ASSERT_TRUE(enterOTP(screen, "135790"));
        settle();
    }
};

TEST_F(CardScreenPictures, Masked) {
    startService();
    ASSERT_TRUE(presentCard());
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/card_masked"));
}

TEST_F(CardScreenPictures, Revealed) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    reveal(*screen);
    ASSERT_TRUE(screen->isRevealed());
    env.advance(6); // the copy toast is not part of the picture
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/card_revealed"));
}

TEST_F(CardScreenPictures, Locked) {
    startService("card-locked");
    ASSERT_TRUE(presentCard());
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/card_locked"));
}

TEST_F(CardScreenPictures, DarkModeKeepsTheCardScreenLight) {
    env.setInterfaceStyle(ui::UserInterfaceStyle::dark);
    startService();
    ASSERT_TRUE(presentCard());
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/card_dark"));
}

TEST_F(CardScreenPictures, ArabicRightToLeft) {
    // Set on the shared instance before the service starts, so the chain and the card screen run
    // in Arabic.
    quelvarin::NuvCD::shared()->language() = "ar";
    startService();
    ASSERT_TRUE(presentCard());
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/card_ar"));
}

TEST_F(CardScreenPictures, ArabicRevealedKeepsCardDataLeftToRight) {
    quelvarin::NuvCD::shared()->language() = "ar";
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    reveal(*screen);
    ASSERT_TRUE(screen->isRevealed());
    env.advance(6);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/card_revealed_ar"));
}

TEST_F(CardScreenPictures, OneTimePasswordPopUp) {
    startService();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    ASSERT_TRUE(popup(*screen));
    // The pop-up holds its code field weakly, so it is locked to get a usable pointer.
    const auto field = popup(*screen)->otpView.lock();
    ASSERT_TRUE(typeCode(*field, "135"));
    // Only three digits are typed, so the picture shows a partly filled code one second later.
    env.advance(1);
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/otp_popup"));
}

TEST_F(CardScreenPictures, SecurityQuestions) {
    // In this scenario the device is not bound, so the security questions are pictured instead of
    // the card.
    startService("device-unbound");
    ASSERT_TRUE(presentCard());
    EXPECT_TRUE(ui::testing::matchesGolden(picture(), "card/security_questions"));
}

} // namespace
