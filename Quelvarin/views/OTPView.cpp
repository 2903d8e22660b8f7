/*
 * A pop-up that asks for a six-character code. `buildOTPViewNib` builds the dimmed backdrop and
 * the white card in code. `awakeFromNib` then sets up the `OTPFieldView`, makes this view its
 * delegate, and starts a countdown that keeps resend unusable until it ends. The field's delegate
 * calls store the code in `otpNumbers_`, and verify becomes usable only while a complete code is
 * entered. Verify, resend and close pass this view to `onClick`, `onResendOTPClick` and `onClose`
 * through `fireClosure`. The countdown timer holds the view weakly and is invalidated at zero or
 * when the view is destroyed.
 */
#include "Quelvarin/views/OTPView.h"

#include "Ostrevalkine/controls/NuvControlSupport.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/FrameworkNib.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/OTPFieldView.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Timer.h"
#include "ui/app/Screen.h"
#include "ui/app/Window.h"
#include "ui/controls/Button.h"
#include "ui/graphics/Image.h"
#include "ui/graphics/Layer.h"
#include "ui/view/Label.h"

#include <array>
#include <cstdio>

namespace quelvarin {

namespace {

// The alpha of a button that can't be used.
constexpr double disabledAlpha = 0.5;
constexpr double otpCardInset = 8;
constexpr double otpPadding = 20;
constexpr double otpFieldHeight = 48;
constexpr double otpButtonHeight = 48;
constexpr double closeSize = 24;
constexpr double otpBackdropAlpha = 0.5;
// Applied only at low priority in the constraints below.
constexpr double cardHeight = 330;

// Changes both the look and touch handling, so a dimmed button also ignores taps.
void setUsable(ui::Button& button, bool usable) {
    button.setAlpha(usable ? 1 : disabledAlpha);
    button.setUserInteractionEnabled(usable);
}

std::shared_ptr<ui::Label> makeLabel(const std::string& text, const ui::Font& font, const ui::Color& color) {
    auto label = foundation::make<ui::Label>();
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTextAlignment(ui::TextAlignment::center);
    // Zero lines lets long text wrap, and the label's height grows with it.
    label->setNumberOfLines(0);
    return label;
}

std::shared_ptr<ui::Button> makeButton(const std::string& title, const char* identifier) {
    auto button = foundation::make<ui::Button>(ui::Button::ButtonType::custom);
    button->setTitle(title);
    button->setAccessibilityIdentifier(identifier);
    return button;
}

// A dimmed backdrop holding the white card: close image, title, message, the six boxes, the
// countdown, proceed, then resend. Everything is placed by constraints inside the card.
const auto buildOTPViewNib = [](const auto&) {
    auto popup = foundation::make<OTPView>();
    // The backdrop covers the bounds of the main screen.
    popup->setFrame(ui::Screen::main().bounds());
    popup->setBackgroundColor(ui::Color::black().withAlphaComponent(otpBackdropAlpha));
    popup->setAccessibilityIdentifier("OTPView");

    auto card = foundation::make<ui::View>();
    card->setBackgroundColor(ui::Color::white());
    card->setAccessibilityIdentifier("OTPView.outerView");
    addConstrained(*popup, card);

    auto close = makeButton("", "OTPView.close");
    // The framework's close image is white: drawn in the title's colour it shows on the white card.
    if (const auto image = frameworkImage("close")) {
        close->setImage(image->withRenderingMode(ui::Image::RenderingMode::alwaysTemplate));
    }
    close->setTintColor(ui::Color::black());
    close->setAccessibilityLabel(localizedText("Close"));
    auto title = makeLabel(localizedText("Enter OTP"), ui::Font::systemFont(20, ui::FontWeight::semibold),
                           ui::Color::black());
    auto message = makeLabel(localizedText("Enter the code sent to your phone"), ui::Font::systemFont(14),
                             ui::Color::darkGray());
    // 359 is the card's width on a 375-point screen once 8 points come off each side. The
    // constraints set the real width later.
    auto field = foundation::make<OTPFieldView>(ui::Rect{0, 0, 359, otpFieldHeight});
    field->setAccessibilityIdentifier("OTPView.otpView");
    // The text stays empty until `startCountdown` writes the first value.
    auto timer = makeLabel("", ui::Font::systemFont(14, ui::FontWeight::medium), ui::Color::darkGray());
    timer->setAccessibilityIdentifier("OTPView.expireLblTimer");
    auto verify = makeButton(localizedText("Verify"), "OTPView.verifyBtn");
    verify->setTitleColor(ui::Color::white());
    auto resend = makeButton(localizedText("Resend OTP"), "OTPView.resendBtn");
    for (const auto& view :
         std::vector<std::shared_ptr<ui::View>>{close, title, message, field, timer, verify, resend}) {
        addConstrained(*card, view);
    }
    // Going down the card: close is 34 square, 10 from the top and the trailing edge. The title
    // starts at 32, the message is 10 below it, the field 20 below that, and the timer 20 lower.
    // Verify is 48 high, 20 below the timer, and resend is 48 high, 10 below verify and 10 above
    // the card's bottom. The chain runs from top to bottom, so the content sets the card's height.
    ui::LayoutConstraint::activate({
        card->leadingAnchor().equalTo(popup->leadingAnchor(), otpCardInset),
        card->trailingAnchor().equalTo(popup->trailingAnchor(), -otpCardInset),
        card->centerYAnchor().equalTo(popup->centerYAnchor()),
        // The content decides the height; this only holds it where the content says nothing.
        withPriority(card->heightAnchor().equalToConstant(cardHeight), 250),
        close->topAnchor().equalTo(card->topAnchor(), otpPadding / 2),
        close->trailingAnchor().equalTo(card->trailingAnchor(), -otpPadding / 2),
        close->widthAnchor().equalToConstant(closeSize + otpPadding / 2),
        close->heightAnchor().equalToConstant(closeSize + otpPadding / 2),
        title->topAnchor().equalTo(card->topAnchor(), otpPadding + closeSize / 2),
        title->leadingAnchor().equalTo(card->leadingAnchor(), otpPadding),
        title->trailingAnchor().equalTo(card->trailingAnchor(), -otpPadding),
        message->topAnchor().equalTo(title->bottomAnchor(), otpPadding / 2),
        message->leadingAnchor().equalTo(card->leadingAnchor(), otpPadding),
        message->trailingAnchor().equalTo(card->trailingAnchor(), -otpPadding),
        field->topAnchor().equalTo(message->bottomAnchor(), otpPadding),
        field->leadingAnchor().equalTo(card->leadingAnchor()),
        field->trailingAnchor().equalTo(card->trailingAnchor()),
        field->heightAnchor().equalToConstant(otpFieldHeight),
        timer->topAnchor().equalTo(field->bottomAnchor(), otpPadding),
        timer->centerXAnchor().equalTo(card->centerXAnchor()),
        verify->topAnchor().equalTo(timer->bottomAnchor(), otpPadding),
        verify->leadingAnchor().equalTo(card->leadingAnchor(), otpPadding),
        verify->trailingAnchor().equalTo(card->trailingAnchor(), -otpPadding),
        verify->heightAnchor().equalToConstant(otpButtonHeight),
        resend->topAnchor().equalTo(verify->bottomAnchor(), otpPadding / 2),
        resend->centerXAnchor().equalTo(card->centerXAnchor()),
        resend->heightAnchor().equalToConstant(otpButtonHeight),
        resend->bottomAnchor().equalTo(card->bottomAnchor(), -otpPadding / 2),
    });
    // Each action is sent to the pop-up, not to the card.
    verify->addTarget(popup, &OTPView::proceedActions, ui::ControlEvents::touchUpInside);
    resend->addTarget(popup, &OTPView::resendActn, ui::ControlEvents::touchUpInside);
    close->addTarget(popup, &OTPView::closeAction, ui::ControlEvents::touchUpInside);

    // The outlets are set before `awakeFromNib`, which reads them.
    popup->outerView = card;
    popup->verifyBtn = verify;
    popup->otpView = field;
    popup->resendBtn = resend;
    popup->closeBtn = close;
    popup->expireLblTimer = timer;
    popup->awakeFromNib();
    return std::vector<std::shared_ptr<foundation::Object>>{popup};
};

} // namespace

void OTPView::registerNib() {
    registerFrameworkNib(nibName, buildOTPViewNib);
}

std::shared_ptr<OTPView> OTPView::loadFromNib(const std::shared_ptr<foundation::Object>& owner) {
    return firstFrameworkNibObject<OTPView>(nibName, owner);
}

OTPView::~OTPView() {
    // The timer's closure holds the view weakly, so the timer only needs stopping here.
    if (countdownTimer_) {
        countdownTimer_->invalidate();
    }
}

void OTPView::awakeFromNib() {
    ui::View::awakeFromNib();
    const auto theme = themeColor();
    if (const auto field = otpView.lock()) {
        field->secureEntry = true;
        // Six boxes 40 wide with gaps of 20 make a row 6 × 40 + 5 × 20 = 340 wide, which fits
        // inside a 359 card.
        field->fieldsCount = 6;
        field->fieldBorderWidth = 0.5;
        field->defaultBorderColor = ui::Color::lightGray();
        field->filledBorderColor = ui::Color::lightGray();
        field->cursorColor = ui::Color::lightGray();
        field->displayType = DisplayType::bottomLine;
        field->fieldSize = 40;
        field->separatorSpace = 20;
        // Only the letters type checks the content, so any character is accepted here.
        field->otpInputType = KeyboardType::lettersAndDigits;
        field->shouldAllowIntermediateEditing = false;
        field->delegate = weakAs<OTPView>();
    }
    if (const auto verify = verifyBtn.lock()) {
        // Verify stays unusable until `hasEnteredAllOTP(true)`.
        setUsable(*verify, false);
        verify->setBackgroundColor(theme);
    }
    if (const auto resend = resendBtn.lock()) {
        resend->setTitleColor(theme);
    }
    dispatch::main().async([weakSelf = weakAs<OTPView>()] {
        // If the pop-up is gone by the time this runs, nothing is built.
        const auto self = weakSelf.lock();
        const auto field = self ? self->otpView.lock() : nullptr;
        if (!field) {
            return;
        }
        // The field centres its boxes in its own width, so the pop-up is laid out in its place first.
        if (const auto window = self->window()) {
            window->layoutIfNeeded();
        }
        // Builds the boxes and focuses the first one, which shows the keyboard.
        field->initializeUI();
    });
    startCountdown();
}

void OTPView::layoutSubviews() {
    ui::View::layoutSubviews();
    if (const auto card = outerView.lock()) {
        // Applied again after each layout pass.
        card->layer()->setCornerRadius(10);
    }
    if (const auto verify = verifyBtn.lock()) {
        verify->layer()->setCornerRadius(10);
    }
}

void OTPView::startCountdown() {
    if (const auto resend = resendBtn.lock()) {
        // Resend can't be used while the countdown runs.
        setUsable(*resend, false);
    }
    totalTime_ = countdownSeconds;
    // The first value shows at once: an empty label would let the buttons under it jump when it fills.
    showRemainingTime();
    // Fires every second. The weak capture keeps the timer from holding the view alive.
    countdownTimer_ = foundation::Timer::scheduledTimer(1.0, true, [weakSelf = weakAs<OTPView>()](auto&) {
        if (const auto self = weakSelf.lock()) {
            self->updateTime();
        }
    });
}

void OTPView::showRemainingTime() {
    std::array<char, 16> text{};
    // Shows minutes modulo 60 and seconds: 90 gives "01:30" and 3725 gives "02:05".
    std::snprintf(text.data(), text.size(), "%02d:%02d", (totalTime_ / 60) % 60, totalTime_ % 60);
    if (const auto label = expireLblTimer.lock()) {
        label->setText(std::string(text.data()));
    }
}

// Shows the value first, then decrements it. With 30 seconds, "00:30" appears at the start and
// again on the first tick. Resend becomes usable on the tick that shows "00:00".
void OTPView::updateTime() {
    showRemainingTime();
    if (totalTime_ > 0) {
        --totalTime_;
        return;
    }
    if (const auto resend = resendBtn.lock()) {
        setUsable(*resend, true);
    }
    // Resetting the timer means the destructor later finds no timer to invalidate.
    if (countdownTimer_) {
        countdownTimer_->invalidate();
        countdownTimer_.reset();
    }
}

void OTPView::proceedActions(ui::Button&) {
    // Sends "" if no code was ever entered.
    ostrevalkine::fireClosure(onClick, sharedAs<OTPView>(), otpNumbers_.value_or(""));
}

void OTPView::resendActn(ui::Button& sender) {
    // Without a handler, the tap is ignored and the button stays usable.
    if (!onResendOTPClick) {
        return; // nobody to send a code
    }
    // Not offered while the request is on its way: one tap, one code.
    setUsable(sender, false);
    // The handler gets a completion. When the send succeeded, the countdown restarts and resend
    // stays off; when it failed, resend becomes usable again. The completion captures the view
    // weakly, so it does nothing once the pop-up is gone.
    ostrevalkine::fireClosure(onResendOTPClick, sharedAs<OTPView>(),
                              [weakSelf = weakAs<OTPView>()](bool sent) {
                                  const auto self = weakSelf.lock();
                                  if (!self) {
                                      return;
                                  }
                                  if (sent) {
                                      self->startCountdown();
                                  } else if (const auto resend = self->resendBtn.lock()) {
                                      setUsable(*resend, true);
                                  }
                              });
}

void OTPView::closeAction(ui::Button&) {
    ostrevalkine::fireClosure(onClose, sharedAs<OTPView>());
}

bool OTPView::shouldBecomeFirstResponderForOTP(int otpTextFieldIndex) {
    foundation::print("otp index:" + std::to_string(otpTextFieldIndex));
    // Any box may take the focus.
    return true;
}

void OTPView::enteredOTP(const std::string& otp) {
    // The code itself never reaches the console.
    foundation::print("OTPString: " + std::string(otp.size(), '*'));
    // Stores whatever has been entered so far, which may be a partial code.
    otpNumbers_ = otp;
}

bool OTPView::hasEnteredAllOTP(bool hasEnteredAll) {
    foundation::print(std::string("Has entered all OTP? ") + (hasEnteredAll ? "true" : "false"));
    if (const auto verify = verifyBtn.lock()) {
        // After any clearing the field passes false, which turns verify off again.
        setUsable(*verify, hasEnteredAll);
    }
    // Returning true makes the field give every box `filledBorderColor`.
    return hasEnteredAll;
}

} // namespace quelvarin
