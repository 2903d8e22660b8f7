/*
 * Drives the OTP pop-up loaded from its nib into a host app. PopUpHost collects each code passed
 * to onClick and keeps each resend callback, so a test can later answer whether a new code went
 * out. A three-minute countdown in the timer label keeps resend unusable until it reaches zero,
 * six characters make verify usable, and the close button calls onClose. The tests advance the
 * environment's clock and type into whichever box has the focus.
 */
#include "Quelvarin/entry/HostApp.h"
#include "Quelvarin/views/OTPFieldView.h"
#include "Quelvarin/views/OTPTextField.h"
#include "Quelvarin/views/OTPView.h"
#include "render/Render.h"
#include "testing/EventGenerator.h"
#include "ui/controls/Button.h"
#include "ui/view/Label.h"

#include <gtest/gtest.h>

namespace {

using quelvarin::OTPView;

struct PopUpHost {
    explicit PopUpHost(ui::testing::TestEnvironment& env)
        : app(env) {
        // loadFromNib can return null. The constructor still drains the run loop and lays out, so
        // each test's ASSERT on popup reports the failure.
        popup = OTPView::loadFromNib(app.host);
        if (popup) {
            popup->setFrame(app.host->view()->bounds());
            app.host->view()->addSubview(popup);
            popup->onClick = [this](const std::string& code) { codes.push_back(code); };
            popup->onResendOTPClick = [this](std::function<void(bool)> resent) {
                resendsAsked.push_back(std::move(resent));
            };
        }
        env.runUntilIdle();
        env.layout();
    }
    std::string countdown() const {
        const auto label = popup->expireLblTimer.lock();
        // Returns an empty text when the label is gone or has no text, so comparisons fail instead
        // of crashing.
        return label && label->text() ? *label->text() : "";
    }
    bool usable(const std::weak_ptr<ui::Button>& button) const {
        const auto strong = button.lock();
        // A button counts as usable only when its alpha is exactly 1 and interaction is enabled;
        // either one alone is not enough.
        return strong && strong->alpha() == 1.0 && strong->isUserInteractionEnabled();
    }
    /// Types into whichever box has the focus, one character at a time.
    bool type(std::string_view code) {
        // The focused box is looked up again before each character because the focus moves after
        // every entry. Typing fails as soon as no box has the focus.
        const auto field = popup->otpView.lock();
        for (const char character : code) {
            std::shared_ptr<quelvarin::OTPTextField> focused;
            for (int index = 0; index < field->fieldsCount; ++index) {
                if (const auto box = field->box(index); box && box->isFirstResponder()) {
                    focused = box;
                }
            }
            if (!focused || !events.typeText(focused, std::string(1, character))) {
                return false;
            }
        }
        return true;
    }

    entrytest::HostApp app;
    std::shared_ptr<OTPView> popup;
    ui::testing::EventGenerator events;
    std::vector<std::string> codes;
    /// One per tap on the resend button: tells the pop-up whether a new code went out.
    std::vector<std::function<void(bool)>> resendsAsked;
};

TEST(OTPView, CountsDownThreeMinutesOnTheClockBeforeOfferingAResend) {
    ui::testing::TestEnvironment env;
    PopUpHost host(env);
    ASSERT_TRUE(host.popup);
    EXPECT_FALSE(host.usable(host.popup->resendBtn));
    EXPECT_FALSE(host.usable(host.popup->verifyBtn));

    // The first tick shows 03:00 and each later second takes one off. 00:00 therefore appears 181
    // seconds in, and only then does resend become usable.
    env.advance(1);
    EXPECT_EQ(host.countdown(), "03:00");
    env.advance(1);
    EXPECT_EQ(host.countdown(), "02:59");
    env.advance(178);
    EXPECT_EQ(host.countdown(), "00:01");
    EXPECT_FALSE(host.usable(host.popup->resendBtn));
    env.advance(1);
    EXPECT_EQ(host.countdown(), "00:00");
    EXPECT_TRUE(host.usable(host.popup->resendBtn)) << "released by the tick 181 seconds after waking";

    ASSERT_TRUE(host.events.tap(host.popup->resendBtn.lock()));
    ASSERT_EQ(host.resendsAsked.size(), 1U);
    // Answering true restarts the cycle: resend is unusable again and totalTime is back to 180.
    host.resendsAsked[0](true);
    EXPECT_FALSE(host.usable(host.popup->resendBtn));
    EXPECT_EQ(host.popup->totalTime(), 180);
    env.advance(1);
    EXPECT_EQ(host.countdown(), "03:00");
    env.advance(180);
    EXPECT_TRUE(host.usable(host.popup->resendBtn));
}

TEST(OTPView, TheSixthCharacterReleasesProceedAndAnyCodeIsHandedOver) {
    ui::testing::TestEnvironment env;
    PopUpHost host(env);
    ASSERT_TRUE(host.popup);
    const auto field = host.popup->otpView.lock();
    ASSERT_TRUE(field->box(0)->isFirstResponder()) << "the keyboard comes up on the first box";

    // Letters and digits mix freely, and five characters keep verify unusable.
    ASSERT_TRUE(host.type("A1b2C"));
    EXPECT_FALSE(host.usable(host.popup->verifyBtn));
    ASSERT_TRUE(host.type("3"));
    EXPECT_TRUE(host.usable(host.popup->verifyBtn));
    EXPECT_EQ(field->box(5)->text(), "*") << "typed characters show as stars";

    // A backspace clears the last box and hands the focus back to the one before it.
    ASSERT_TRUE(host.events.backspace(field->box(5)));
    EXPECT_FALSE(host.usable(host.popup->verifyBtn));
    // The backspace clears box 5 and moves the focus to box 4, which still holds C. Typing C9 then
    // overwrites box 4 and fills box 5, giving A1b2C9.
    EXPECT_EQ(field->secureEntryData(), (std::vector<std::string>{"A", "1", "b", "2", "C", ""}));
    EXPECT_TRUE(field->box(4)->isFirstResponder());
    ASSERT_TRUE(host.type("C9"));
    EXPECT_TRUE(host.usable(host.popup->verifyBtn));
    ASSERT_TRUE(host.events.tap(host.popup->verifyBtn.lock()));
    EXPECT_EQ(host.codes, std::vector<std::string>{"A1b2C9"});
    // The code reaches onClick in full but appears in console output only as stars.
    EXPECT_EQ(env.consoleText().find("A1b2C9"), std::string::npos);
    EXPECT_NE(env.consoleText().find("OTPString: ******"), std::string::npos);
}

TEST(OTPView, TheCountdownShowsAtOnceSoTheButtonsUnderItStayPut) {
    ui::testing::TestEnvironment env;
    PopUpHost host(env);
    ASSERT_TRUE(host.popup);
    EXPECT_EQ(host.countdown(), "03:00") << "the first value shows as the pop-up opens";
    const auto verify = host.popup->verifyBtn.lock();
    const auto resend = host.popup->resendBtn.lock();
    const auto verifyAt = verify->frame();
    const auto resendAt = resend->frame();
    env.advance(2);
    env.layout();
    EXPECT_EQ(host.countdown(), "02:59");
    // The label has text from the start, so ticks do not change its size, and the buttons below it
    // keep their frames.
    EXPECT_EQ(verify->frame(), verifyAt);
    EXPECT_EQ(resend->frame(), resendAt);

    env.advance(180);
    ASSERT_TRUE(host.events.tap(resend));
    ASSERT_EQ(host.resendsAsked.size(), 1U);
    host.resendsAsked[0](true);
    EXPECT_EQ(host.countdown(), "03:00") << "a new code starts again from the full time at once";
}

TEST(OTPView, OnlyANewCodeStartsTheCountdownAgain) {
    ui::testing::TestEnvironment env;
    PopUpHost host(env);
    ASSERT_TRUE(host.popup);
    env.advance(181);
    const auto resend = host.popup->resendBtn.lock();
    ASSERT_TRUE(host.usable(resend));

    ASSERT_TRUE(host.events.tap(resend));
    ASSERT_EQ(host.resendsAsked.size(), 1U);
    // The button turns unusable at the tap itself, before any answer, so a second tap cannot ask
    // again.
    EXPECT_FALSE(host.usable(resend)) << "one tap, one request";

    // false covers every case where no code went out. Resend is usable again at once and totalTime
    // is 0, so the label stays at 00:00.
    host.resendsAsked[0](false); // refused, unreadable, never answered or cancelled
    EXPECT_TRUE(host.usable(resend)) << "no code went out: the cardholder may ask again";
    EXPECT_EQ(host.popup->totalTime(), 0);
    env.advance(5);
    EXPECT_EQ(host.countdown(), "00:00");

    ASSERT_TRUE(host.events.tap(resend));
    ASSERT_EQ(host.resendsAsked.size(), 2U);
    host.resendsAsked[1](true);
    EXPECT_FALSE(host.usable(resend));
    EXPECT_EQ(host.countdown(), "03:00");
    env.advance(2);
    EXPECT_EQ(host.countdown(), "02:59");
}

TEST(OTPView, TheCloseControlShowsOnTheWhiteCard) {
    ui::testing::TestEnvironment env;
    PopUpHost host(env);
    ASSERT_TRUE(host.popup);
    const auto close = host.popup->closeBtn.lock();
    ASSERT_TRUE(close);
    const auto picture = ui::render::renderScreen();
    // The rendered picture may have more pixels than the window has points, so the close button's
    // window rectangle is scaled into pixel rows and columns.
    const double scale = static_cast<double>(picture.width()) / host.app.window->bounds().width();
    const auto area = close->convert(close->bounds(), nullptr);
    int ink = 0;
    for (int y = static_cast<int>(area.minY() * scale); y < static_cast<int>(area.maxY() * scale); ++y) {
        for (int x = static_cast<int>(area.minX() * scale); x < static_cast<int>(area.maxX() * scale); ++x) {
            const auto pixel = picture.pixel(x, y);
            // A pixel counts as ink when its three channels sum to less than 384, meaning darker
            // than mid-grey. More than 20 such pixels means the close image shows on the white
            // card.
            ink += pixel.red + pixel.green + pixel.blue < 3 * 128 ? 1 : 0;
        }
    }
    EXPECT_GT(ink, 20) << "dark strokes of the close image on the white card";

    bool closed = false;
    host.popup->onClose = [&closed] { closed = true; };
    ASSERT_TRUE(host.events.tap(close));
    EXPECT_TRUE(closed);
}

TEST(OTPView, TheBoxesRunLeftToRightOnARightToLeftScreen) {
    ui::testing::TestEnvironment env;
    // Right-to-left is forced on every view before the pop-up loads; the boxes must still lay out,
    // and take the focus, from left to right.
    ui::View::appearance().setSemanticContentAttribute(ui::SemanticContentAttribute::forceRightToLeft);
    PopUpHost host(env);
    ASSERT_TRUE(host.popup);
    const auto field = host.popup->otpView.lock();
    ASSERT_TRUE(host.type("12"));
    for (int index = 0; index < field->fieldsCount; ++index) {
        const auto box = field->box(index);
        EXPECT_EQ(box->effectiveUserInterfaceLayoutDirection(),
                  ui::UserInterfaceLayoutDirection::leftToRight);
        if (index > 0) {
            // Each box's right edge lies strictly to the left of the next box's left edge.
            EXPECT_LT(field->box(index - 1)->frame().maxX(), box->frame().minX()) << "box " << index + 1;
        }
    }
    EXPECT_EQ(field->secureEntryData()[0], "1");
    EXPECT_EQ(field->secureEntryData()[1], "2");
    EXPECT_TRUE(field->box(2)->isFirstResponder()) << "the focus moves on to the right";
}

} // namespace
