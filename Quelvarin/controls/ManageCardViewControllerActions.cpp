// What the manage-card screen does with an edit or a card action: storing edits, the confirmation
// of each action (generic alert, one-time password, device owner), the pop-ups and the resets.

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/views/AuthenticationSteps.h"
#include "Quelvarin/views/GenericAlertView.h"
#include "Quelvarin/views/LayoutHelpers.h"
#include "Quelvarin/views/NuvCDStoryboard.h"
#include "Quelvarin/views/OTPView.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/view/ImageView.h"
#include "ui/view/Label.h"

#include <algorithm>

namespace quelvarin {

namespace {

// Maps an action to the request flag: BLOCKPERMANENT to BLOCK, UNBLOCKTEMPORARYSUCCESS to UNLOCK,
// and every other kind, BLOCKTEMPORARY included, to LOCK.
LockUnlockFlagEnum manageCardBlockFlag(AlertMessage kind) {
    switch (kind) {
    case AlertMessage::BLOCKPERMANENT:
        return LockUnlockFlagEnum::BLOCK;
    case AlertMessage::UNBLOCKTEMPORARYSUCCESS:
        return LockUnlockFlagEnum::UNLOCK;
    default:
        return LockUnlockFlagEnum::LOCK;
    }
}

// The proceed button's title before localizing; only the two block confirmations get their own
// wording.
const char* manageCardProceedTitle(AlertMessage kind) {
    switch (kind) {
    case AlertMessage::BLOCKTEMPORARY:
        return "Block Temporarily";
    case AlertMessage::BLOCKPERMANENT:
        return "Yes, Block Card";
    default:
        return "Continue";
    }
}

} // namespace

void ManageCardViewController::itemValueChanged(const std::shared_ptr<ui::View>& sender,
                                                const CardItemListModelResponse& edited) {
    const auto table = nuvManageCardTableView();
    if (!sender || !table) {
        return;
    }
    // The sender's origin, converted into the table's coordinates, finds its row; a view outside
    // any row, or a path that addresses no stored item, changes nothing.
    const auto indexPath = table->indexPathForRow(sender->convert(ui::Point{0, 0}, table));
    auto* stored = indexPath ? item(*indexPath) : nullptr;
    if (!stored) {
        return;
    }
    *stored = edited;
    // Only set-PIN sections are checked live; other sections just keep the edit.
    if (cardSections_[indexPath->section].key == CardSectionType::setPin) {
        validateSetPinSection(indexPath->section);
    }
}

void ManageCardViewController::startCardSettingAction(PreferrenceEnum status) {
    // With no selected item, or one without a key, the request goes out with an empty key.
    const auto key = selectedItemData_ ? selectedItemData_->item_key.value_or("") : "";
    confirmSelectedItem("To Update Preference Settings", cardSettingOutcome(status, key));
}

void ManageCardViewController::startBlockAction(AlertMessage kind) {
    switch (kind) {
    case AlertMessage::BLOCKTEMPORARY:
    case AlertMessage::BLOCKPERMANENT: {
        // The alert's buttons go on (`genericAlertClicked`); an alert that cannot be made sends
        // nothing, so the switch goes back.
        const bool waiting = genericAlertView_ != nullptr;
        if (!showGenericAlert(kind) && !waiting) {
            refreshBlockCardItems(kind, false);
        }
        return;
    }
    // Unlocking skips the generic alert and goes straight to the item's steps.
    case AlertMessage::UNBLOCKTEMPORARYSUCCESS:
        confirmBlock(kind, "To UnLock Card ");
        return;
    default:
        return;
    }
}

void ManageCardViewController::startSetPinAction() {
    confirmSelectedItem("To Set Pin", setPinOutcome());
}

void ManageCardViewController::confirmBlock(AlertMessage kind, const std::string& reason) {
    confirmSelectedItem(reason, blockOutcome(kind));
}

void ManageCardViewController::confirmSelectedItem(const std::string& reason, Confirmation outcome) {
    // The steps come from the item that was selected last; with no selected item or an empty list,
    // the action is confirmed with an empty code.
    const auto& steps = selectedItemData_ ? selectedItemData_->authentication : std::nullopt;
    if (!steps || steps->empty()) {
        outcome(true, "");
        return;
    }
    validateAuthentication(*steps, reason, std::move(outcome));
}

ManageCardViewController::Confirmation ManageCardViewController::cardSettingOutcome(PreferrenceEnum status,
                                                                                    std::string key) {
    // The key is held by value and the screen weakly; once the screen is gone, the outcome does
    // nothing. The code is not used, since "setPreferences" carries none.
    return [weakSelf = weakAs<ManageCardViewController>(), status, key](bool confirmed, const std::string&) {
        const auto screen = weakSelf.lock();
        if (!screen) {
            return;
        }
        if (confirmed) {
            screen->updatePreferenceRequest(status, key);
        } else {
            screen->setupCardSections();
        }
    };
}

ManageCardViewController::Confirmation ManageCardViewController::blockOutcome(AlertMessage kind) {
    // The confirmed code becomes the request's "otp"; a refusal puts the switch back for the flag
    // the kind maps to.
    return [weakSelf = weakAs<ManageCardViewController>(), kind](bool confirmed, const std::string& code) {
        const auto screen = weakSelf.lock();
        if (!screen) {
            return;
        }
        if (confirmed) {
            screen->lockUnlockDynamicRequest(kind, manageCardBlockFlag(kind), code);
        } else {
            screen->resetBlock(manageCardBlockFlag(kind));
        }
    };
}

ManageCardViewController::Confirmation ManageCardViewController::setPinOutcome() {
    // A refused PIN confirmation changes nothing, so the typed entries stay for another try.
    return [weakSelf = weakAs<ManageCardViewController>()](bool confirmed, const std::string& code) {
        const auto screen = weakSelf.lock();
        if (screen && confirmed) {
            screen->setPinAPICall(code);
        }
    };
}

void ManageCardViewController::resetBlock(LockUnlockFlagEnum flag) {
    // A failed lock turns the temporary switch off, a failed unlock turns it back on because the
    // card stays locked, and a failed block turns the permanent switch off.
    switch (flag) {
    case LockUnlockFlagEnum::LOCK:
        refreshBlockCardItems(AlertMessage::BLOCKTEMPORARY, false);
        return;
    case LockUnlockFlagEnum::UNLOCK:
        refreshBlockCardItems(AlertMessage::BLOCKTEMPORARY, true);
        return;
    case LockUnlockFlagEnum::BLOCK:
        refreshBlockCardItems(AlertMessage::BLOCKPERMANENT, false);
        return;
    }
}

void ManageCardViewController::validateAuthentication(std::vector<AuthenticationModelResponse> authList,
                                                      const std::string& reason, Confirmation completion) {
    // Codes asked for as a step go out as CardOperation::stepCode; the entry step shows the
    // one-time-password pop-up.
    auto hooks = screenStepHooks<ManageCardViewController>(
        self(), bioMetricAuth_,
        [](auto& screen, auto sent) { screen.sendOTPApiCall(CardOperation::stepCode, std::move(sent)); },
        [](auto& screen, auto typed) { screen.showOTPView(std::move(typed)); });
    confirmAuthenticationSteps(std::move(authList), reason, std::move(hooks), std::move(completion));
}

void ManageCardViewController::showOTPView(std::function<void(const std::string&)> completion) {
    // A pop-up already on screen is reused; only its callbacks are set again, so it reports to the
    // latest completion.
    if (!otpView_) {
        otpView_ = OTPView::loadFromNib(self());
        if (!otpView_) {
            // No pop-up, no code: the action is not confirmed.
            completion("");
            return;
        }
        addOverlay(*view(), otpView_);
    }
    const auto weakSelf = weakAs<ManageCardViewController>();
    // The pop-up is removed before the completion runs, so whatever the completion starts finds
    // none on screen.
    otpView_->onClick = [weakSelf, completion](const std::string& code) {
        if (const auto screen = weakSelf.lock()) {
            screen->removeOTPView();
            completion(code);
        }
    };
    // A resend is asked as CardOperation::code, and the pop-up learns through `resent` whether a
    // new code went out.
    otpView_->onResendOTPClick = [weakSelf](std::function<void(bool)> resent) {
        if (const auto screen = weakSelf.lock()) {
            screen->sendOTPApiCall(CardOperation::code, std::move(resent));
        }
    };
    // Closing reports an empty code, the same as a pop-up that could not be made.
    otpView_->onClose = [weakSelf, completion] {
        if (const auto screen = weakSelf.lock()) {
            screen->removeOTPView();
            completion("");
        }
    };
}

void ManageCardViewController::removeOTPView() {
    if (otpView_) {
        otpView_->removeFromSuperview();
        otpView_.reset();
    }
}

std::shared_ptr<GenericAlertView> ManageCardViewController::showGenericAlert(AlertMessage alertType) {
    // CARDSETTINGS texts come from alertStruct_, default texts when none was stored; every other
    // type takes getAlertStruct's texts.
    const auto texts = alertType == AlertMessage::CARDSETTINGS ? alertStruct_.value_or(AlertMessageStruct{})
                                                               : getAlertStruct(alertType);
    // A second alert would take over the buttons of the one the cardholder is reading.
    if (genericAlertView_) {
        waitingAlerts_.push_back({alertType, texts});
        return nullptr;
    }
    presentGenericAlert(alertType, texts);
    return genericAlertView_;
}

void ManageCardViewController::presentGenericAlert(AlertMessage alertType, const AlertMessageStruct& texts) {
    const auto alert = GenericAlertView::loadFromNib();
    const auto content = alert ? alert->contentLbl.lock() : nullptr;
    const auto image = alert ? alert->img.lock() : nullptr;
    const auto proceed = alert ? alert->proceedBtn.lock() : nullptr;
    // Any missing outlet shows nothing and leaves genericAlertView_ null, so showGenericAlert
    // returns null and a waiting alert stays queued.
    if (!content || !image || !proceed) {
        return;
    }
    content->setText(texts.title);
    image->setImage(frameworkImage(texts.image));
    proceed->setTitle(localizedText(manageCardProceedTitle(alertType)));
    // Only the two block confirmations offer a cancel button.
    alert->alertSingleAction =
        alertType != AlertMessage::BLOCKTEMPORARY && alertType != AlertMessage::BLOCKPERMANENT;
    // Each alert reports the type it was built for, so the queue cannot confuse which action a
    // button answers.
    alert->onClick = [weakSelf = weakAs<ManageCardViewController>(), alertType](bool isProceed) {
        if (const auto screen = weakSelf.lock()) {
            screen->genericAlertClicked(isProceed, alertType);
        }
    };
    addOverlay(*view(), alert);
    // Stored only once fully built, so only an alert on screen makes later requests wait.
    genericAlertView_ = alert;
}

void ManageCardViewController::genericAlertClicked(bool isProceed, AlertMessage alertType) {
    // A second click, after the alert was already removed, is ignored.
    if (!genericAlertView_) {
        return;
    }
    genericAlertView_->removeFromSuperview();
    genericAlertView_.reset();
    if (!isProceed) {
        // Cancel puts a block switch back off; for other types refreshBlockCardItems changes
        // nothing.
        refreshBlockCardItems(alertType, false);
        showWaitingAlert();
        return;
    }
    switch (alertType) {
    case AlertMessage::BLOCKTEMPORARY:
        confirmBlock(alertType, "To Block Temproray");
        break;
    case AlertMessage::BLOCKPERMANENT:
        confirmBlock(alertType, "To Block Card Permanent");
        break;
    case AlertMessage::BLOCKTEMPORARYSUCCESS:
    case AlertMessage::UNBLOCKTEMPORARYSUCCESS:
        // The two temporary-block successes close this screen and return without showing any
        // waiting alert.
        navigateToPreviousViewController(sharedAs<ui::ViewController>());
        return;
    case AlertMessage::BLOCKPERMANENTSUCCESS:
        // The card is gone for good: every screen of the framework closes, the host is not called.
        dismiss(true);
        return;
    // PIN and card-settings alerts only close, then the next waiting alert shows.
    default:
        break;
    }
    showWaitingAlert();
}

void ManageCardViewController::showWaitingAlert() {
    if (genericAlertView_ || waitingAlerts_.empty()) {
        return;
    }
    const auto next = waitingAlerts_.front();
    waitingAlerts_.pop_front();
    presentGenericAlert(next.type, next.texts);
}

void ManageCardViewController::refreshBlockCardItems(AlertMessage alertType, bool isOn) {
    if (alertType != AlertMessage::BLOCKTEMPORARY && alertType != AlertMessage::BLOCKPERMANENT) {
        return;
    }
    // Without a block section there is nothing to put back.
    const auto found = std::ranges::find(cardSections_, CardSectionType::blockCard, &CardSection::key);
    if (found == cardSections_.end()) {
        return;
    }
    const int sectionIndex = static_cast<int>(found - cardSections_.begin());
    const auto table = nuvManageCardTableView();
    // A temporary block touches only the "block_temporary" switch and reloads just that row.
    if (alertType == AlertMessage::BLOCKTEMPORARY) {
        const auto temporary = std::ranges::find(found->items, std::optional<std::string>("block_temporary"),
                                                 &CardItemListModelResponse::item_key);
        if (temporary == found->items.end()) {
            return;
        }
        temporary->toggle_state = isOn;
        // A collapsed section shows no rows, so the row is reloaded only while the section is
        // open.
        if (table && !found->collapsed) {
            table->reloadRows({{sectionIndex, static_cast<int>(temporary - found->items.begin())}},
                              ui::TableView::RowAnimation::automatic);
        }
        return;
    }
    // A permanent block enables both block rows again, sets the permanent switch, and reloads the
    // whole section, even collapsed.
    for (auto& entry : found->items) {
        if (entry.item_key == "block_temporary") {
            entry.isEnabled = true;
        } else if (entry.item_key == "block_permanent") {
            entry.isEnabled = true;
            entry.toggle_state = isOn;
        }
    }
    if (table) {
        table->reloadSections({sectionIndex}, ui::TableView::RowAnimation::automatic);
    }
}

} // namespace quelvarin
