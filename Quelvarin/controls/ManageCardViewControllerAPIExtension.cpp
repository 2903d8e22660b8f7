// The manage-card screen's card-service operations ("setPreferences", "generateOTP", "block",
// "setPin"), each with its reply handler, and the retries of their error alerts.

#include "Quelvarin/controls/ManageCardViewController.h"
#include "Quelvarin/controls/SetPinExpiry.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/views/CardServiceReplies.h"
#include "Quelvarin/views/CodeRequestReply.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Text.h"

namespace quelvarin {

namespace {

using foundation::Json;

// Seconds handed to asyncAfter before the card-settings success alert shows, counted from the
// confirmed reply.
constexpr double cardSettingsAlertDelay = 0.5;

/// The host's request parameter `name` as it is, "" when absent.
Json manageCardHostParameter(const char* name) {
    // The value goes out as the host gave it, whatever its JSON type; a missing "kitNo" is sent as
    // an empty string rather than left out.
    const Json parameters = CardServiceRequester::hostParameters();
    const auto found = parameters.find(name);
    return found != parameters.end() ? *found : Json("");
}

// Removes every slash, so a date of birth typed "01/02/1990" goes out as "01021990".
std::string withoutSlashes(std::string_view text) {
    return foundation::replacingOccurrences(text, "/", "");
}

/// The prompt's text when a "block" is retried; nothing for a message that is no block action.
const char* manageCardBlockRetryReason(AlertMessage kind) {
    switch (kind) {
    case AlertMessage::BLOCKTEMPORARY:
        return "To Block Card Temproray";
    case AlertMessage::UNBLOCKTEMPORARYSUCCESS:
        return "To UnLock Card ";
    case AlertMessage::BLOCKPERMANENT:
        return "To Block Card Permanent";
    default:
        return nullptr;
    }
}

} // namespace

void ManageCardViewController::updatePreferenceRequest(PreferrenceEnum status, const std::string& key) {
    // The channel key is lower-cased and its value is a bool, so key "ATM" with ALLOWED sends
    // {"entityId": …, "atm": true}.
    Json inner{{"entityId", CardServiceRequester::entityId()},
               {foundation::lowercased(key), status == PreferrenceEnum::ALLOWED}};
    // A dropped reply stays silent, but the switch goes back to what the card service last confirmed.
    const auto outcome = requester_.send(
        "setPreferences", std::move(inner),
        [screen = self(), status, key](auto body, auto error, int code) {
            screen->handlePreferenceReply(
                status, key, screen->requester_.readOutcome("setPreferences", body, error, code));
        },
        {.onDropped = [screen = self(), key] {
            takeDroppedPath(screen, CardOperation::channel,
                            [screen, key] { screen->showConfirmedChannel(key); });
        }});
    // setupCardSections rebuilds every section from the stored replies, so all switches, not just
    // this one, show the last confirmed state, and all sections collapse.
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        // Nothing went out: the switch shows the stored state again.
        setupCardSections();
    }
}

void ManageCardViewController::handlePreferenceReply(PreferrenceEnum preference, const std::string& key,
                                                     const ReplyOutcome<>& outcome) {
    if (outcome.confirmed()) {
        // The held preferences are updated before the alert is scheduled, so a rebuild in the
        // meantime already shows the new state.
        confirmChannel(key, preference == PreferrenceEnum::ALLOWED);
        showCardSettingsSuccess(preference, key);
        return;
    }
    // Retry runs the item's whole confirmation again (its one-time password or device-owner steps)
    // with the same channel and state; Cancel rebuilds the form, which puts the switch back.
    takeReplyPath(self(), CardOperation::channel, outcome,
                  {.retry =
                       [screen = self(), preference, key] {
                           screen->confirmSelectedItem("To Update Preference Settings",
                                                       screen->cardSettingOutcome(preference, key));
                       },
                   .cancel = [screen = self()] { screen->setupCardSections(); }});
}

void ManageCardViewController::showCardSettingsSuccess(PreferrenceEnum status, const std::string& key) {
    // Worked case: key "atm" allowed gives the title "ATM" plus the localized " Transaction has
    // been unlocked", with the image "unlocked".
    const bool allowed = status == PreferrenceEnum::ALLOWED;
    const auto suffix =
        localizedText(allowed ? " Transaction has been unlocked" : " Transaction has been locked");
    alertStruct_ =
        AlertMessageStruct{foundation::uppercased(key) + suffix, allowed ? "unlocked" : "locked", false};
    // The texts go through alertStruct_ because showGenericAlert reads the CARDSETTINGS texts from
    // there; the weak capture lets a screen that has since closed show nothing.
    dispatch::main().asyncAfter(cardSettingsAlertDelay, [weakSelf = weakAs<ManageCardViewController>()] {
        if (const auto screen = weakSelf.lock()) {
            screen->showGenericAlert(AlertMessage::CARDSETTINGS);
        }
    });
}

void ManageCardViewController::sendOTPApiCall(CardOperation asker, std::function<void(bool)> completion) {
    const auto screen = self();
    requestCode(screen, requester_, asker, std::move(completion), [screen](const FailedCodeRequest& failure) {
        // Retry goes on as this request would have: a code it gets opens the pop-up, or restarts the
        // pop-up's countdown; Cancel leaves the action unconfirmed.
        takeCodeRequestFailure(screen, failure);
        // Only a retryable end leaves the outcome to the Retry or Cancel that
        // takeCodeRequestFailure offers; any other end gives up at once.
        if (failure.end != CodeRequestEnd::retryable) {
            failure.giveUp();
        }
    });
}

void ManageCardViewController::lockUnlockDynamicRequest(AlertMessage alertType, LockUnlockFlagEnum flag,
                                                        const std::string& otp) {
    // The flag text comes from requestFlag for LOCK, UNLOCK or BLOCK; the reason is always "card
    // manage".
    Json inner{{"entityId", CardServiceRequester::entityId()},
               {"flag", std::string(requestFlag(flag))},
               {"kitNo", manageCardHostParameter("kitNo")},
               {"reason", "card manage"}};
    // An item confirmed without steps hands over an empty code, so such a request carries no "otp"
    // field at all.
    if (!otp.empty()) {
        inner["otp"] = otp;
    }
    const auto outcome = requester_.send(
        "block", std::move(inner),
        [screen = self(), alertType, flag](auto body, auto error, int status) {
            screen->handleBlockReply(alertType, flag,
                                     screen->requester_.readOutcome("block", body, error, status));
        },
        {.onDropped = [screen = self(), flag] {
            takeDroppedPath(screen, CardOperation::block, [screen, flag] { screen->resetBlock(flag); });
        }});
    // Nothing went out, so the switch goes back to where it stood before the flip.
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        resetBlock(flag);
    }
}

void ManageCardViewController::handleBlockReply(AlertMessage alertType, LockUnlockFlagEnum flag,
                                                const ReplyOutcome<>& outcome) {
    if (outcome.confirmed()) {
        // The held card status and block rows change first, then the success alert for the flag;
        // each of the three flags returns here.
        confirmCardStatus(flag);
        switch (flag) {
        case LockUnlockFlagEnum::LOCK:
            showGenericAlert(AlertMessage::BLOCKTEMPORARYSUCCESS);
            return;
        case LockUnlockFlagEnum::UNLOCK:
            showGenericAlert(AlertMessage::UNBLOCKTEMPORARYSUCCESS);
            return;
        case LockUnlockFlagEnum::BLOCK:
            showGenericAlert(AlertMessage::BLOCKPERMANENTSUCCESS);
            return;
        }
    }
    // Retry confirms again with the same alert type, so the same flag is sent; Cancel puts the
    // switch back through resetBlock.
    takeReplyPath(self(), CardOperation::block, outcome,
                  {.retry =
                       [screen = self(), alertType] {
                           // A null reason means the alert type is no block action.
                           const auto* reason = manageCardBlockRetryReason(alertType);
                           if (!reason) {
                               foundation::print("none");
                               return;
                           }
                           screen->confirmSelectedItem(reason, screen->blockOutcome(alertType));
                       },
                   .cancel = [screen = self(), flag] { screen->resetBlock(flag); }});
}

void ManageCardViewController::setPinAPICall(const std::string& otp) {
    // The form tells the cardholder before a code is asked; this stop keeps any other caller from
    // sending a request without the card's expiry.
    const auto expiry = setPinExpiryDate(cardResultDict);
    if (!expiry) {
        foundation::print("setPin was not sent: the card expiry is missing or does not read as a date");
        return;
    }
    Json inner{{"entityId", CardServiceRequester::entityId()},
               {"kitNo", manageCardHostParameter("kitNo")},
               {"expiryDate", *expiry},
               {"otp", otp}};
    // Entries without a parameter name or with nothing typed are skipped, so an empty field sends
    // no key; an entry whose name repeats overwrites the earlier value.
    for (const auto& entry : setPinItemsModelData_) {
        if (!entry.api_parameter || entry.api_parameter->empty() || !entry.enteredValue ||
            entry.enteredValue->empty()) {
            continue;
        }
        inner[*entry.api_parameter] =
            *entry.api_parameter == "dob" ? withoutSlashes(*entry.enteredValue) : *entry.enteredValue;
    }
    // Unlike the other requests, no dropped-reply handler is passed, and the send outcome is not
    // checked.
    requester_.send("setPin", std::move(inner), [screen = self()](auto body, auto error, int status) {
        screen->handleSetPinReply(
            screen->requester_.readOutcome<NuvSetPinResponseModel>("setPin", body, error, status));
    });
}

void ManageCardViewController::handleSetPinReply(const ReplyOutcome<NuvSetPinResponseModel>& outcome) {
    // Set only when the result says so; a status left out says nothing, so the PIN may have been set.
    const auto chosen =
        flagReplyCase(outcome, outcome.confirmed() ? outcome.record->result->status : std::nullopt);
    // The success alert is asked for before the entries are emptied and the section is flipped.
    if (chosen == ReplyCase::confirmed) {
        showGenericAlert(AlertMessage::PIN);
        resetSetPinSection();
        return;
    }
    // Retry repeats the confirmation and uses the entries still held; Cancel and the error alert's
    // next step both empty them.
    takeReplyPath(
        self(), CardOperation::setPin, chosen, outcome,
        {.retry = [screen = self()] { screen->confirmSelectedItem("To Set Pin", screen->setPinOutcome()); },
         .cancel = [screen = self()] { screen->resetSetPinSection(); },
         .next = [screen = self()] { screen->resetSetPinSection(); }});
}

} // namespace quelvarin
