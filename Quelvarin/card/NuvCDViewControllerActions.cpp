// What the card screen does when the cardholder acts on it: reveal and hide, the authentication
// steps of a reveal, the one-time-password pop-up, copy, the lock overlay, the tiles and the
// recent-transactions table.

#include "Quelvarin/card/CardFaceTexts.h"
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/controls/ConfirmedPreferences.h"
#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/TransactionLimitViewController.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/service/DateConversion.h"
#include "Quelvarin/transactions/NuvCDTransactionListViewController.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "Quelvarin/views/AuthenticationSteps.h"
#include "Quelvarin/views/HexColor.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/OTPView.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "Quelvarin/views/ViewDecorations.h"
#include "auth/Context.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "ui/app/Pasteboard.h"
#include "ui/controllers/NavigationController.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"
#include "ui/view/VisualEffectView.h"

#include <utility>

namespace quelvarin {

namespace {

// Handles what the cardholder does on the card screen. Revealing runs through toggleCardDetails:
// it fetches the card if needed, takes the steps from revealSteps (the biometricStep helper
// supplies the single step used when no card face configuration is held), and runs them in
// validateAuthentication before revealCardDetails fills the labels. The reveal button's tag, 0 for
// hidden and 1 for shown, carries the state between taps. A lazily made child controller,
// revealStepScreen_, marks a reveal in progress, and endReveal drops it together with the reveal's
// pop-up and any pending biometric prompt. The tile handlers push screens built from
// cardPreferenceListData_ entries 0, 1 and 2, and the table methods serve transactionsList_.
AuthenticationModelResponse biometricStep() {
    AuthenticationModelResponse step;
    step.authType = AuthType::biometric;
    return step;
}

} // namespace

void NuvCDViewController::viewCvvClicked(ui::Button& sender) {
    toggleCardDetails(sender);
}

void NuvCDViewController::toggleCardDetails(ui::Button& sender) {
    // A non-zero tag means the details are on show, so this tap hides them; revealCardDetails sets
    // it to 1 and hideCardDetails back to 0.
    if (sender.tag() != 0) {
        const auto& card = cardResultDict_ ? cardResultDict_->result : std::nullopt;
        // When the held security code equals lockedSecurityCode, the alert is shown and the
        // details are left as they are, without hiding.
        if (card && card->cvv == lockedSecurityCode) {
            showAlert(self(), localizedText("Your card has been locked. Kindly unlock to see the CVV"), 2);
            return;
        }
        hideCardDetails(sender);
        return;
    }
    // Without a card the service confirmed there is nothing to show, and no code is spent on it: the
    // eye asks for the card first (or waits for the one on its way), and reveals once one has come.
    if (!cardNumber_) {
        fetchCardForReveal(
            [weakSelf = weakAs<NuvCDViewController>(), weakSender = sender.weakAs<ui::Button>()] {
                const auto screen = weakSelf.lock();
                const auto button = weakSender.lock();
                // The tag check stops a second tap from doing the work twice: if the button was
                // revealed while the card was on its way, toggling again would hide it.
                if (screen && button && screen->cardNumber_ && button->tag() == 0) {
                    screen->toggleCardDetails(*button);
                }
            });
        return;
    }
    const auto steps = revealSteps();
    // An empty list means the configuration asks for no step, so the details are revealed at once
    // as if authentication had succeeded.
    if (steps.empty()) {
        revealCardDetails(true, sender);
        return;
    }
    // The callback holds the screen and the button weakly, so a reveal that outlives either one
    // simply does nothing.
    validateAuthentication(steps, [weakSelf = weakAs<NuvCDViewController>(),
                                   weakSender = sender.weakAs<ui::Button>()](bool success) {
        const auto screen = weakSelf.lock();
        const auto button = weakSender.lock();
        if (screen && button) {
            screen->revealCardDetails(success, *button);
        }
    });
}

void NuvCDViewController::hideCardDetails(ui::Button& sender) {
    sender.setTag(0);
    sender.setTitle(localizedText(""));
    // Each label is optional, and a missing one is skipped; the masked constants replace whatever
    // a reveal wrote.
    if (const auto code = nuv_SecurityCodeLabel()) {
        code->setText(maskedSecurityCode);
    }
    if (const auto expiry = nuv_ExpiryLabel()) {
        expiry->setText(maskedExpiry);
    }
    if (const auto number = nuv_NumberOnCard()) {
        number->setText(hiddenCardNumber_);
    }
    if (const auto copy = nuv_copyButton()) {
        copy->setHidden(true);
    }
    // A default ShownCardData is passed, so the three labels take whatever secret flags that
    // default holds.
    markCardData({});
    showRevealState(sender, false);
}

void NuvCDViewController::markCardData(ShownCardData shown) {
    // Pairs each label with its own flag so that one loop sets all three; a label that is not
    // loaded is skipped.
    for (const auto& [label, secret] :
         {std::pair{nuv_NumberOnCard(), shown.number}, std::pair{nuv_ExpiryLabel(), shown.expiry},
          std::pair{nuv_SecurityCodeLabel(), shown.securityCode}}) {
        if (label) {
            label->setContainsSecret(secret);
        }
    }
}

void NuvCDViewController::showRevealState(ui::Button& reveal, bool detailsShown) {
    reveal.setSelected(detailsShown);
    reveal.setAccessibilityLabel(detailsShown ? hideDetailsLabel : showDetailsLabel);
}

std::vector<AuthenticationModelResponse> NuvCDViewController::revealSteps() const {
    // Without a card face configuration the device owner must still confirm a reveal.
    if (!viewCardModelData_) {
        // One biometric step, so even an unconfigured screen never reveals without confirmation.
        return {biometricStep()};
    }
    const auto& details = viewCardModelData_->details;
    // A configuration that is present but lists no cvv authentication yields no steps, and
    // toggleCardDetails then reveals directly.
    if (!details || !details->cvv || !details->cvv->authentication) {
        return {};
    }
    return *details->cvv->authentication;
}

void NuvCDViewController::validateAuthentication(std::vector<AuthenticationModelResponse> authList,
                                                 AuthCompletion completion) {
    // The steps hold the screen through a stand-in that goes as the screen disappears: a step whose
    // screen has been covered since the reveal began ends there, asking for no code, showing no pop-up
    // and revealing nothing.
    const auto stepScreen = revealStepScreen();
    const auto shownScreen = [weakSelf = weakAs<NuvCDViewController>(),
                              weakStepScreen = std::weak_ptr(stepScreen)] {
        // Yields the screen only while the step screen object still exists and the screen itself
        // is alive; every step re-checks it rather than holding the screen.
        return weakStepScreen.expired() ? nullptr : weakSelf.lock();
    };
    auto sendCode = [shownScreen](std::function<void(bool)> sent) {
        if (const auto screen = shownScreen()) {
            // The predicate lets the code request check again, when it answers, whether the reveal
            // is still on, using the same test as the steps.
            screen->sendOTPApiCall(CardOperation::stepCode, std::move(sent),
                                   [shownScreen] { return shownScreen() != nullptr; });
        }
    };
    auto askCode = [shownScreen](std::function<void(const std::string&)> typed) {
        if (const auto screen = shownScreen()) {
            screen->showOTPView(false, std::move(typed));
        }
    };
    // The reveal keeps the wrapper's own reason.
    confirmAuthenticationSteps(
        std::move(authList), std::nullopt,
        {stepScreen, bioMetricAuth_, std::move(sendCode), std::move(askCode)},
        [shownScreen, completion = std::move(completion)](bool confirmed, const std::string&) {
            // A confirmation that arrives after the reveal ended is dropped, so completion is
            // never called for a screen that has moved on.
            if (shownScreen()) {
                completion(confirmed);
            }
        });
}

std::shared_ptr<ui::ViewController> NuvCDViewController::revealStepScreen() {
    // Made once and added as a child; later reveals reuse it until endReveal removes and releases
    // it.
    if (!revealStepScreen_) {
        revealStepScreen_ = foundation::make<ui::ViewController>();
        addChild(revealStepScreen_);
    }
    return revealStepScreen_;
}

std::function<bool()> NuvCDViewController::revealShows() const {
    // The weak pointer is taken when this is called: if no reveal screen exists then, the
    // predicate answers false from the start.
    return [weakStepScreen = std::weak_ptr(revealStepScreen_)] { return !weakStepScreen.expired(); };
}

void NuvCDViewController::endReveal() {
    if (revealStepScreen_) {
        revealStepScreen_->removeFromParent();
        revealStepScreen_.reset();
    }
    // A reveal's pop-up lies on this screen; the binding's lies on the questions and stays with them.
    if (otpView_ && otpView_->superview() == viewIfLoaded()) {
        removeOTPView();
    }
    // Only a reveal prompts the device owner from this screen; the step the prompt's cancelling ends
    // finds its screen gone and tells no failure.
    bioMetricAuth_->context()->cancelPendingEvaluations();
}

void NuvCDViewController::revealCardDetails(bool success, ui::Button& sender) {
    // On failure the button keeps tag 0 and the masked texts stay, so the next tap starts a new
    // reveal.
    if (!success) {
        return;
    }
    foundation::print("Authentication Success");
    sender.setTag(1);
    sender.setTitle(localizedText(""));
    showRevealState(sender, true);
    const auto& card = cardResultDict_ ? cardResultDict_->result : std::nullopt;
    // The expiry is always flagged; the number is flagged only when one is held, and the security
    // code only when isSecurityCode accepts the held value.
    markCardData({.number = cardNumber_.has_value(),
                  .expiry = true,
                  .securityCode = card && isSecurityCode(card->cvv)});
    if (const auto code = nuv_SecurityCodeLabel()) {
        code->setText(card ? card->cvv : std::nullopt);
    }
    if (const auto expiry = nuv_ExpiryLabel()) {
        expiry->setText(expiryText());
    }
    if (const auto number = nuv_NumberOnCard()) {
        number->setText(cardNumber_);
    }
    if (const auto copy = nuv_copyButton()) {
        const auto& details = viewCardModelData_ ? viewCardModelData_->details : std::nullopt;
        // An unset isCopyEnabled compares unequal to true, so copy stays hidden unless the
        // configuration enables it explicitly.
        const bool copyEnabled = details && details->cardNumber && details->cardNumber->isCopyEnabled == true;
        copy->setHidden(!copyEnabled);
    }
}

std::optional<std::string> NuvCDViewController::expiryText() const {
    const auto& card = cardResultDict_ ? cardResultDict_->result : std::nullopt;
    // Shown only: in the device's digits, unlike the "expiryDate" that "setPin" sends.
    return shownDateFormat("mm/yy", card && card->actualExpiryDate ? *card->actualExpiryDate : "");
}

void NuvCDViewController::showOTPView(bool isBinding, std::function<void(const std::string&)> completion) {
    // One pop-up is kept in otpView_ and reused; later calls only rebind its handlers, so the
    // latest caller's completion is the one that runs.
    if (!otpView_) {
        const auto popup = OTPView::loadFromNib(self());
        if (!popup) {
            // If the pop-up cannot be loaded or has no host, the method returns and completion is
            // never called.
            return;
        }
        // During binding the questions screen is in front: the pop-up goes over it.
        const auto questions = presentedQuestions();
        const auto host = questions ? questions->view() : view();
        if (!host) {
            return;
        }
        addOverlay(*host, popup);
        otpView_ = popup;
    }
    const auto weakSelf = weakAs<NuvCDViewController>();
    otpView_->onClick = [weakSelf, completion](const std::string& code) {
        if (const auto screen = weakSelf.lock()) {
            // The pop-up is removed before completion runs, so a completion that opens the pop-up
            // again gets a new one.
            screen->removeOTPView();
            if (completion) {
                completion(code);
            }
        }
    };
    // A reveal's resend ends with the reveal; the binding's stays with the questions.
    auto askerShows = isBinding ? std::function<bool()>() : revealShows();
    otpView_->onResendOTPClick = [weakSelf, askerShows](std::function<void(bool)> resent) {
        if (const auto screen = weakSelf.lock()) {
            screen->sendOTPApiCall(CardOperation::code, std::move(resent), askerShows);
        }
    };
    otpView_->onClose = [weakSelf, isBinding] {
        const auto screen = weakSelf.lock();
        if (!screen) {
            return;
        }
        screen->removeOTPView();
        // Closing during a reveal only removes the pop-up and calls no completion; closing during
        // binding also leaves the questions, ends binding and dismisses the screen.
        if (isBinding) {
            screen->leaveQuestions([screen] {
                screen->endBinding();
                screen->dismiss(true);
            });
        }
    };
}

void NuvCDViewController::removeOTPView() {
    if (otpView_) {
        otpView_->removeFromSuperview();
        otpView_.reset();
    }
}

void NuvCDViewController::copyClicked(ui::Button&) {
    auto& pasteboard = ui::Pasteboard::general();
    // The number goes out marked sensitive; with no number the pasteboard is cleared, and the
    // toast below is shown in both cases.
    if (cardNumber_) {
        ui::Pasteboard::Options options;
        options.sensitive = true;
        pasteboard.setString(*cardNumber_, options);
    } else {
        pasteboard.clear();
    }
    // Falls back to opaqueColorFromHex when the hex colour cannot be parsed.
    showToast(self(), " Copied ", colorFromHex("#008A17").value_or(opaqueColorFromHex(std::nullopt)), 3, -30);
}

void NuvCDViewController::setCardLockState(bool isLocked) {
    const auto card = nuv_CardView();
    const auto lockView = nuv_cardLockView();
    if (card) {
        if (!isLocked) {
            removeBlurEffect(*card);
        } else if (!lockView || lockView->isHidden()) {
            auto blur = foundation::make<ui::VisualEffectView>(ui::BlurEffectStyle::dark);
            blur->setAlpha(0.7);
            // The blur tracks the card's bounds through its autoresizing mask, so it keeps
            // covering the card when the card is resized.
            blur->setFrame(card->bounds());
            blur->setAutoresizingMask(ui::AutoresizingMask::flexibleWidth |
                                      ui::AutoresizingMask::flexibleHeight);
            card->addSubview(blur);
        }
    }
    for (const auto& overlay :
         std::vector<std::shared_ptr<ui::View>>{nuv_cardLockOuterView(), lockView, nuv_LockImageView()}) {
        if (overlay) {
            overlay->setHidden(!isLocked);
        }
    }
    // Brought to the front after the blur is added, so the lock overlay sits above it.
    if (const auto outer = nuv_cardLockOuterView(); outer && isLocked && card) {
        card->bringSubviewToFront(outer);
    }
}

std::optional<CardPreferenceModelResponse> NuvCDViewController::tile(std::size_t position) const {
    // Out of range gives nullopt instead of an index past the end, so a short or empty preference
    // list turns every tile tap into a no-op.
    return position < cardPreferenceListData_.size() ? std::optional(cardPreferenceListData_[position])
                                                     : std::nullopt;
}

void NuvCDViewController::moveToTransactionLimitScreen() {
    // Checked before waiting so that a missing tile queues nothing; openTransactionLimitScreen
    // checks again, since the list may change while the preferences load.
    if (!tile(0)) {
        return;
    }
    // Held by the screen while it waits for the preferences on their way, so it holds the screen
    // weakly.
    afterPreferences([weakSelf = weakAs<NuvCDViewController>()] {
        if (const auto screen = weakSelf.lock()) {
            screen->openTransactionLimitScreen();
        }
    });
}

void NuvCDViewController::openTransactionLimitScreen() {
    const auto entry = tile(0);
    const auto board = storyboard();
    const auto navigation = navigationController();
    if (!entry || !board || !navigation) {
        return;
    }
    const auto limits = board->instantiateViewController<TransactionLimitViewController>(
        TransactionLimitViewController::storyboardIdentifier);
    if (!limits) {
        foundation::print("TransactionLimitViewController is not available");
        return;
    }
    limits->navTitle = entry->header.value_or("");
    limits->cardLimitSectionData = entry->sectionList.value_or(std::vector<CardSectionListModelResponse>{});
    // The limit screen receives the current preference data when it opens; the callback below
    // keeps fetchPreferrenceDict_ in step with what it confirms.
    limits->limitSettingsArray = tenantPreferenceConfig_;
    limits->fetchPreferrenceDict = fetchPreferrenceDict_;
    // The held preferences follow what the card service confirms there, so the next screen handed
    // them shows it even when the fetch on return fails.
    limits->onLimitConfirmed = [weakSelf = weakAs<NuvCDViewController>()](const std::string& txnType,
                                                                          const std::string& amount) {
        if (const auto screen = weakSelf.lock()) {
            confirmDailyLimit(screen->fetchPreferrenceDict_, txnType, amount);
        }
    };
    navigation->pushViewController(limits, true);
}

void NuvCDViewController::moveToManageCardScreen() {
    if (!tile(1)) {
        return;
    }
    // The card on its way first (its status for the block rows), then the preferences; the form opens
    // with what is known once both have been had or could not be.
    const auto weakSelf = weakAs<NuvCDViewController>();
    // Nested so that the preferences are awaited only after the card wait ends, and each stage
    // checks again that the screen still exists.
    afterCardDetails([weakSelf] {
        if (const auto screen = weakSelf.lock()) {
            screen->afterPreferences([weakSelf] {
                if (const auto again = weakSelf.lock()) {
                    again->openManageCardScreen();
                }
            });
        }
    });
}

void NuvCDViewController::openManageCardScreen() {
    const auto entry = tile(1);
    const auto board = storyboard();
    const auto navigation = navigationController();
    if (!entry || !board || !navigation) {
        return;
    }
    const auto manage = board->instantiateViewController<ManageCardViewController>(
        ManageCardViewController::storyboardIdentifier);
    if (!manage) {
        foundation::print("ManageCardViewController is not available");
        return;
    }
    manage->navTitle = entry->header.value_or("");
    manage->cardSectionListData = entry->sectionList.value_or(std::vector<CardSectionListModelResponse>{});
    // The card result is handed over as held now, including its status, which is why the card is
    // awaited first.
    manage->cardResultDict = cardResultDict_;
    manage->fetchPreferrenceDict = fetchPreferrenceDict_;
    manage->cardSettingsArray = tenantPreferenceConfig_;
    const auto weakSelf = weakAs<NuvCDViewController>();
    manage->onChannelConfirmed = [weakSelf](const std::string& key, bool allowed) {
        if (const auto screen = weakSelf.lock()) {
            confirmChannelState(screen->fetchPreferrenceDict_, key, allowed);
        }
    };
    manage->onCardStatusConfirmed = [weakSelf](CardStatus status) {
        if (const auto screen = weakSelf.lock()) {
            // A status the manage screen confirms is shown on this screen through
            // showConfirmedStatus.
            screen->showConfirmedStatus(status);
        }
    };
    navigation->pushViewController(manage, true);
}

// Unlike the other two tiles, this one awaits nothing and opens at once from tile 2.
void NuvCDViewController::moveToTransactionsScreen() {
    const auto entry = tile(2);
    const auto board = storyboard();
    const auto navigation = navigationController();
    if (!entry || !board || !navigation) {
        return;
    }
    const auto list = board->instantiateViewController<NuvCDTransactionListViewController>(
        NuvCDTransactionListViewController::storyboardIdentifier);
    if (!list) {
        foundation::print("NuvCDTransactionListViewController is not available");
        return;
    }
    list->navTitle = entry->header.value_or("");
    list->filterArrayList = entry->sectionList.value_or(std::vector<CardSectionListModelResponse>{});
    navigation->pushViewController(list, true);
}

int NuvCDViewController::numberOfRowsInSection(ui::TableView&, int) {
    // The section is ignored: the table shows every transaction in one list.
    return static_cast<int>(transactionsList_.size());
}

std::shared_ptr<ui::TableViewCell> NuvCDViewController::cellForRowAt(ui::TableView& tableView,
                                                                     const ui::IndexPath& indexPath) {
    auto cell = tableView.dequeueReusableCell(NuvTransactionListTableViewCell::nibName);
    const auto row = static_cast<std::size_t>(indexPath.row);
    const auto transactionCell = std::dynamic_pointer_cast<NuvTransactionListTableViewCell>(cell);
    // A failed dequeue, a cell of another type or a row past the list all get a blank fresh cell
    // instead of a crash.
    if (!transactionCell || row >= transactionsList_.size()) {
        return foundation::make<ui::TableViewCell>();
    }
    transactionCell->configureCell(transactionsList_[row]);
    transactionCell->setSelectionStyle(ui::TableViewCell::SelectionStyle::none);
    return cell;
}

// The chosen row is not used: the details screen is pushed, without animation, with no transaction
// handed to it.
void NuvCDViewController::didSelectRowAt(ui::TableView&, const ui::IndexPath&) {
    const auto board = storyboard();
    const auto navigation = navigationController();
    const auto details =
        board ? board->instantiateViewController("NuvTransactionDetailsViewController") : nullptr;
    if (!details || !navigation) {
        foundation::print("NuvTransactionDetailsViewController is not available");
        return;
    }
    navigation->pushViewController(details, false);
}

} // namespace quelvarin
