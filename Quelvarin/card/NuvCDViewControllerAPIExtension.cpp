// The card screen's card-service operations: the chain that runs on every appearance (tenant
// configuration, device validation and binding, card details, preferences) and the recent
// transactions, each with its reply handler.

#include "Quelvarin/card/CardFaceTexts.h"
#include "Quelvarin/card/CardNumberFormat.h"
#include "Quelvarin/card/NuvCDViewController.h"
#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/card/SupportCall.h"
#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/models/CardStatus.h"
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/transactions/NuvCDTransactionListModel.h"
#include "Quelvarin/views/CardServiceReplies.h"
#include "Quelvarin/views/CodeRequestReply.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/resources/Storyboard.h"
#include "ui/view/Label.h"

#include <utility>

namespace quelvarin {

namespace {

using foundation::Json;

// Rows the card screen lists; a longer reply shows its first four and offers "View all".
constexpr std::size_t recentTransactionRows = 4;

} // namespace

// Every chain request goes through the requester, which holds the secure link adopted in
// generateBitUrl.
void NuvCDViewController::sendApiRequest(std::string_view endPoint, Completion completion) {
    requester_.sendApiRequest(endPoint, std::move(completion));
}

// First step of the chain. The handler holds the screen strongly, so the screen lives until the
// reply arrives.
void NuvCDViewController::startChain() {
    sendApiRequest("fetchTenantConfig", [screen = self()](auto body, auto error, int status) {
        screen->handleTenantReply(
            screen->requester_.readOutcome<FetchConfigResponse>("fetchTenantConfig", body, error, status));
    });
}

// A reply at status 200 is logged whether or not it is confirmed. Every outcome that goes on ends
// in goOn: read the master configuration, then card details for a bound device or device
// validation for any other.
void NuvCDViewController::handleTenantReply(const ReplyOutcome<FetchConfigResponse>& outcome) {
    if (outcome.status == 200) {
        foundation::print("Teneant Response" + replyTextOrNil(outcome));
    }
    const auto goOn = [screen = self()] {
        screen->setupCardConfiguration();
        if (screen->hasDeviceBinded_) {
            screen->getCards();
        } else {
            screen->validateDevice();
        }
    };
    if (!outcome.confirmed()) {
        // A 200 that says nothing keeps the configuration read last (none before the first).
        takeReplyPath(self(), CardOperation::tenantConfig, outcome, {.next = goOn});
        return;
    }
    // Only a confirmed reply replaces the tenant preference list.
    tenantPreferenceConfig_ = *outcome.record->preferenceConfig;
    goOn();
}

void NuvCDViewController::validateDevice(bool afterBinding) {
    sendApiRequest("validateDevice", [screen = self(), afterBinding](auto body, auto error, int status) {
        screen->handleValidationReply(
            screen->requester_.readOutcome<DeviceBindedModel>("validateDevice", body, error, status),
            afterBinding);
    });
}

void NuvCDViewController::handleValidationReply(const ReplyOutcome<DeviceBindedModel>& outcome,
                                                bool afterBinding) {
    // Only a confirmed reply's result flag is passed to flagReplyCase; any other outcome is judged
    // without one.
    const auto chosen = flagReplyCase(outcome, outcome.confirmed() ? outcome.record->result : std::nullopt);
    if (chosen == ReplyCase::confirmed) {
        hasDeviceBinded_ = true;
        getCards();
        if (afterBinding) {
            // Asked before the device was bound, the recent transactions were refused.
            fetchTransactionsAfterFailure();
        }
        return;
    }
    // Any other 200 sends the device to a secure link; a 401 or 403 is read for its error code.
    const auto next = [screen = self(), status = outcome.status, body = outcome.body] {
        if (status == 200) {
            screen->hasDeviceBinded_ = false;
            screen->generateBitUrl();
            return;
        }
        // An error body that cannot be read leaves both code and message empty, which
        // showBindingRefusal takes to the security questions.
        const auto record = CardServiceRequester::readErrorBody(body);
        screen->showBindingRefusal(record ? record->errorCode : std::nullopt,
                                   record ? record->detailMessage : std::nullopt);
    };
    takeReplyPath(
        self(), CardOperation::validateDevice, chosen, outcome,
        {.retry = [screen = self(), afterBinding] { screen->validateDevice(afterBinding); }, .next = next});
}

// Two error codes end on an alert whose Close dismisses this screen; the second also offers a
// support call. Any other code, or none, goes on to the security questions.
void NuvCDViewController::showBindingRefusal(const std::optional<std::string>& errorCode,
                                             std::optional<std::string> message) {
    const auto close = [screen = self()](const auto&) { screen->dismiss(true); };
    if (errorCode == "QD2001") {
        showActionAlert(self(), "Alert", std::move(message), false, std::nullopt, true, "Close", {}, close);
    } else if (errorCode == "QD3001") {
        showActionAlert(
            self(), "Alert", std::move(message), true, localizedText("Call Support"), true,
            localizedText("Close"),
            [](const auto&) { callSupport("check in real device/Support number is not configured"); }, close);
    } else {
        fetchQuestion();
    }
}

// The count goes up before the comparison: with a maximum of 3, the first three calls request a
// link and the fourth takes the secure-link path with an empty outcome. viewWillAppear sets the
// count back to 0.
void NuvCDViewController::generateBitUrl() {
    // A service that keeps sending the device to a new secure link would otherwise cycle for ever.
    if (++secureLinkCycles_ > maximumSecureLinkCycles) {
        takeReplyPath(self(), CardOperation::secureLink, ReplyOutcomeBase{});
        return;
    }
    const auto& parameters = NuvCDProtocol::shared()->nuvCDParams();
    // Without a parameters object nothing is sent: the chain stops here with only a log line.
    if (!parameters || !parameters->is_object()) {
        foundation::print("bitUrl was not sent: no request parameters");
        return;
    }
    Json body = *parameters;
    body["endPoint"] = true;
    NuvWebServiceClass::shared().requestJSON(
        bitUrlPath, "POST", std::move(body), std::nullopt, "",
        [screen = self()](auto record, auto error, int status, auto) {
            const auto* result = record && record->result ? &*record->result : nullptr;
            // Success needs status 200, a public key and the requester adopting the link; the
            // chain then starts again from the tenant configuration. Anything else becomes a
            // refused outcome for the secure-link path.
            if (status == 200 && result && result->publicKey &&
                screen->requester_.adoptSecureLink(result->publicKey, result->url)) {
                screen->startChain();
                return;
            }
            // Whatever its status, the reply's exception gives the reason, when it says something.
            ReplyOutcomeBase failed;
            failed.kind = ReplyKind::refused;
            failed.status = status;
            failed.error = error;
            failed.detailMessage =
                record && record->exception ? sayingText(record->exception->detailMessage) : std::nullopt;
            takeReplyPath(screen, CardOperation::secureLink, failed);
        });
}

void NuvCDViewController::fetchQuestion() {
    requester_.send("fetchQna", Json{{"entityId", CardServiceRequester::entityId()}},
                    [screen = self()](auto body, auto error, int status) {
                        screen->handleQuestionsReply(screen->requester_.readOutcome<QuestionsResultModel>(
                            "fetchQna", body, error, status));
                    },
                    {.sendsDeviceId = false});
}

void NuvCDViewController::handleQuestionsReply(ReplyOutcome<QuestionsResultModel> outcome) {
    // Only a 200 replaces the held questions; any other reply leaves the list from an earlier
    // reply in place.
    if (outcome.status == 200) {
        questionsDict_ = std::move(outcome.record);
    }
    const auto& list =
        questionsDict_ && questionsDict_->result ? questionsDict_->result->question : std::nullopt;
    // A missing or empty list counts as no questions and goes down the reply path, whatever the
    // status.
    const bool none = !list || list->empty();
    if (!outcome.confirmed() || none) {
        takeReplyPath(self(), CardOperation::questions, replyCase(outcome, none), outcome,
                      {.retry = [screen = self()] { screen->fetchQuestion(); }});
        return;
    }
    // Without a storyboard or the questions scene the chain stops with a log line; no binding is
    // marked, so the next appearance starts again.
    const auto board = storyboard();
    const auto questions = board ? board->instantiateViewController<NuvQuestionsViewController>(
                                       NuvQuestionsViewController::storyboardIdentifier)
                                 : nullptr;
    if (!questions) {
        foundation::print("Error in fetchQuestion - the questions screen is missing");
        return;
    }
    questions->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    questions->questionArray = *list;
    // The questions screen keeps both closures, so each holds this screen weakly and does nothing
    // once it is gone.
    questions->questionsDictionaryClosure = [weakSelf = weakAs<NuvCDViewController>()](const Json& answers) {
        if (const auto screen = weakSelf.lock()) {
            screen->questionsAnswered(answers);
        }
    };
    // Closing the questions ends the binding and dismisses through the card screen.
    questions->manualClosure = [weakSelf = weakAs<NuvCDViewController>()] {
        if (const auto screen = weakSelf.lock()) {
            screen->endBinding();
            screen->dismiss(true);
            foundation::print("Manually closed");
        }
    };
    present(questions, true);
    // Only questions on screen hold the chain back: refused (something else already presented), the
    // next appearance asks again.
    if (presentedQuestions() != questions) {
        foundation::print("Error in fetchQuestion - the questions screen could not be shown");
        return;
    }
    // Marked only once the questions really show, so their own dismissal does not restart the
    // chain in viewWillAppear.
    bindingInFlight_ = true;
}

void NuvCDViewController::questionsAnswered(const Json& answers) {
    const auto& list = questionsDict_ && questionsDict_->result ? questionsDict_->result : std::nullopt;
    // Only the exact string "false" in the held result asks for a one-time code first. No result,
    // or any other value, binds at once with an empty code.
    if (!list || list->binded != "false") {
        bindDevice("", answers);
        return;
    }
    // The code request comes under CardOperation::code; a code that was not sent ends the binding
    // and leaves the questions as they are.
    sendOTPApiCall(CardOperation::code, [screen = self(), answers](bool sent) {
        // No code: the questions stay, with the answers typed.
        if (!sent) {
            screen->endBinding();
            return;
        }
        // The pop-up belongs to the screen, so what it keeps holds the screen weakly.
        screen->showOTPView(
            true, [weakScreen = screen->weakAs<NuvCDViewController>(), answers](const std::string& otp) {
                if (const auto strong = weakScreen.lock()) {
                    strong->bindDevice(otp, answers);
                }
            });
    });
}

void NuvCDViewController::sendOTPApiCall(CardOperation asker, std::function<void(bool)> completion,
                                         std::function<bool()> askerShows) {
    const auto screen = self();
    // Failures are placed in order: a covered asker lets go quietly unless the whole framework
    // ends; a retryable failure shows over the questions, or this screen without them; every other
    // ending first dismisses the questions and then shows on this screen.
    requestCode(screen, requester_, asker, std::move(completion), [screen, askerShows](const auto& failure) {
        // What asked was covered while the request was on its way: nothing of it shows over the screen
        // now on top, and it lets go. The ends of the whole framework still go as they do from any
        // screen: a refusal's message shows on the screen on top.
        if (askerShows && !askerShows() && failure.end != CodeRequestEnd::frameworkEnds) {
            failure.giveUp();
            return;
        }
        // A request the cardholder may make again keeps what shows: while binding the questions with
        // their answers, and a pop-up whose code still counts.
        if (failure.end == CodeRequestEnd::retryable) {
            const auto questions = screen->presentedQuestions();
            takeCodeRequestFailure(
                questions ? std::static_pointer_cast<ui::ViewController>(questions) : screen, failure);
            return;
        }
        // Endings belong to the card screen, so the questions make way first.
        screen->leaveQuestions([screen, failure] { takeCodeRequestFailure(screen, failure); });
    });
}

void NuvCDViewController::bindDevice(const std::string& otp, const Json& qna) {
    // Answers that are not a JSON array go as an empty array. The "otp" key is added only for a
    // non-empty code, so a binding without a code sends none.
    Json inner{{"entityId", CardServiceRequester::entityId()}, {"qna", qna.is_array() ? qna : Json::array()}};
    if (!otp.empty()) {
        inner["otp"] = otp;
    }
    // Set before sending, so an appearance while the reply is awaited does not start a second
    // chain.
    bindingInFlight_ = true;
    requester_.send(
        "bindDevice", std::move(inner), [screen = self(), otp, qna](auto body, auto error, int status) {
            screen->handleBindingReply(
                otp, qna,
                screen->requester_.readOutcome<DeviceBindedModel>("bindDevice", body, error, status));
        });
}

void NuvCDViewController::handleBindingReply(const std::string& otp, const Json& qna,
                                             const ReplyOutcome<DeviceBindedModel>& outcome) {
    // The binding ends first on every outcome; leaveQuestions marks it again only while the
    // dismissal runs.
    endBinding();
    const auto chosen = flagReplyCase(outcome, outcome.confirmed() ? outcome.record->result : std::nullopt);
    // A confirmed binding dismisses the questions before asking for the card, then asks again for
    // the transactions a device not yet bound was refused.
    if (chosen == ReplyCase::confirmed) {
        leaveQuestions([screen = self()] {
            screen->getCards();
            // Asked before the device was bound, the recent transactions were refused.
            screen->fetchTransactionsAfterFailure();
        });
        return;
    }
    // The operation names the path: a binding sent with a code and one without take different
    // replies.
    const auto operation = otp.empty() ? CardOperation::binding : CardOperation::bindingWithCode;
    // Retry sends the same code and answers again; going on asks validateDevice with afterBinding
    // set, so a device that turns out bound also asks again for refused transactions.
    PathActions actions{.retry = [screen = self(), otp, qna] { screen->bindDevice(otp, qna); },
                        .next = [screen = self()] { screen->validateDevice(true); }};
    // Paths that stay or tell show over the questions when they are up; every other path waits
    // until they are dismissed.
    const auto end = replyPath(operation, chosen).end;
    if (end == PathEnd::stays || end == PathEnd::tells) {
        // The questions stay, with the answers typed, for the cardholder to try again.
        const auto questions = presentedQuestions();
        takeReplyPath(questions ? std::static_pointer_cast<ui::ViewController>(questions) : self(), operation,
                      chosen, outcome, std::move(actions));
        return;
    }
    // Alerts, endings and the next request belong to the card screen.
    leaveQuestions([screen = self(), operation, chosen, outcome, actions = std::move(actions)] {
        takeReplyPath(screen, operation, chosen, outcome, actions);
    });
}

void NuvCDViewController::endBinding() {
    bindingInFlight_ = false;
}

// Only the screen this one presents directly counts; any other presented screen gives null.
std::shared_ptr<NuvQuestionsViewController> NuvCDViewController::presentedQuestions() const {
    return std::dynamic_pointer_cast<NuvQuestionsViewController>(presentedViewController());
}

// With no questions showing, then runs at once, in the same call.
void NuvCDViewController::leaveQuestions(std::function<void()> then) {
    const auto questions = presentedQuestions();
    if (!questions) {
        then();
        return;
    }
    // The dismissal brings this screen back into view; what follows it runs the chain, not the
    // appearance.
    const bool binding = std::exchange(bindingInFlight_, true);
    questions->dismiss(true, [weakSelf = weakAs<NuvCDViewController>(), binding, then = std::move(then)] {
        if (const auto screen = weakSelf.lock()) {
            screen->bindingInFlight_ = binding;
            then();
        }
    });
}

void NuvCDViewController::getCards() {
    fetchCardDetails(CardOperation::cardDetails);
}

// Both the chain and the eye use this request; the asker travels with the reply, so each reply
// handles its own path and retry.
void NuvCDViewController::fetchCardDetails(CardOperation asker) {
    const auto outcome = requester_.send(
        "cardDetails", CardServiceRequester::hostParameters(),
        [screen = self(), asker](auto body, auto error, int status) {
            screen->handleCardDetailsReply(asker, std::move(body), std::move(error), status);
        },
        awaitedRequest(&NuvCDViewController::cardDetailsFetch_, asker));
    // cardDetailsFetch_ learns whether a request actually left, for afterFetch and
    // fetchCardForReveal to read.
    cardDetailsFetch_.sending(outcome == CardServiceRequester::SendOutcome::sent);
}

// One helper serves both fetches through the member pointer. A dropped reply marks the fetch
// answered, then takes the operation's dropped path, whose continuation releases what waits.
CardServiceRequestOptions NuvCDViewController::awaitedRequest(AwaitedFetch NuvCDViewController::*fetch,
                                                              CardOperation operation) {
    return {.onDropped = [screen = self(), fetch, operation] {
        (screen.get()->*fetch).answered();
        takeDroppedPath(screen, operation, [screen, fetch] { (screen.get()->*fetch).release(); });
    }};
}

// Waiters are taken out now. Retry puts the same waiters back and asks again; Cancel and going on
// run them with what is held; a path that runs none of the three drops them.
PathActions NuvCDViewController::unconfirmedFetch(AwaitedFetch NuvCDViewController::*fetch,
                                                  std::function<void()> askAgain) {
    // Paths that close the framework run none: what waited goes with the screen.
    auto waiting = (this->*fetch).take();
    const auto letGo = [waiting] { AwaitedFetch::run(waiting); };
    return {.retry =
                [screen = self(), fetch, askAgain = std::move(askAgain), waiting] {
                    (screen.get()->*fetch).awaitAgain(waiting);
                    askAgain();
                },
            .cancel = letGo,
            .next = letGo};
}

void NuvCDViewController::handleCardDetailsReply(CardOperation asker, std::optional<std::string> body,
                                                 std::optional<std::string> error, int status) {
    // Marked answered first, whatever the outcome, so nothing counts this request as still on its
    // way.
    cardDetailsFetch_.answered();
    const auto outcome = requester_.readOutcome<NuvCardResponseModel>("cardDetails", body, error, status);
    const auto notHad = [&](ReplyCase chosen) {
        takeReplyPath(self(), asker, chosen, outcome,
                      unconfirmedFetch(&NuvCDViewController::cardDetailsFetch_,
                                       [screen = self(), asker] { screen->fetchCardDetails(asker); }));
    };
    if (!outcome.confirmed()) {
        notHad(replyCase(outcome));
        return;
    }
    // A number needs a record, a result and its cardNo; a reply confirmed without one still
    // carries the card otherwise.
    const bool withNumber = outcome.record && outcome.record->result && outcome.record->result->cardNo;
    if (!withNumber && asker == CardOperation::revealCardDetails) {
        // The eye's request shows nothing of a card that came without its number.
        notHad(ReplyCase::saidNo);
        return;
    }
    // Held before anything shows, so holdsCardDetails is true even for a chain reply without a
    // number.
    cardResultDict_ = outcome.record;
    const NuvResultModel card =
        cardResultDict_ ? cardResultDict_->result.value_or(NuvResultModel{}) : NuvResultModel{};
    // The lock state is computed now, from the reply just held, but shown on a later main-queue
    // pass, after showCard has filled the face.
    dispatch::main().async([weakSelf = weakAs<NuvCDViewController>(), locked = cardLocked(cardResultDict_)] {
        if (const auto screen = weakSelf.lock()) {
            screen->showCardStatus(locked);
        }
    });
    showCard(card);
    // A chain reply without a number shows what it has, drops every waiter and takes the
    // not-confirmed path without actions.
    if (!withNumber) {
        // The framework closes: what waited goes with it.
        cardDetailsFetch_.take();
        takeReplyPath(self(), asker, ReplyCase::saidNo, outcome);
        return;
    }
    // Only the chain goes on to the preferences; a reply for the eye asks for nothing more.
    if (asker == CardOperation::cardDetails) {
        fetchPreferences();
    }
    // What waited for the card goes on with it, whether or not it told the card's status; a tile
    // waits on for the preferences now on their way.
    cardDetailsFetch_.release();
}

// True once a result is held, with or without a card number or status.
bool NuvCDViewController::holdsCardDetails() const {
    return cardResultDict_ && cardResultDict_->result;
}

void NuvCDViewController::afterCardDetails(std::function<void()> then) {
    afterFetch(holdsCardDetails(), cardDetailsFetch_, std::move(then));
}

void NuvCDViewController::afterPreferences(std::function<void()> then) {
    afterFetch(fetchPreferrenceDict_.has_value(), preferencesFetch_, std::move(then));
}

// Only the tile tapped last opens its screen: any earlier tile's wait, on either fetch, is
// withdrawn first.
void NuvCDViewController::afterFetch(bool held, AwaitedFetch& fetch, std::function<void()> then) {
    // One screen opens: the tile tapped last.
    cardDetailsFetch_.withdraw(AwaitedFetch::Waiter::screen);
    preferencesFetch_.withdraw(AwaitedFetch::Waiter::screen);
    // A reply on its way is waited for, so no row says "Not known" of what is about to come; without
    // one the screen opens with what is held, its rows saying what is not known.
    if (held || !fetch.onItsWay()) {
        then();
        return;
    }
    fetch.await(AwaitedFetch::Waiter::screen, std::move(then));
}

// The eye waits first and sends only when no card details request is already out, so one reply
// serves the chain and the eye.
void NuvCDViewController::fetchCardForReveal(std::function<void()> then) {
    cardDetailsFetch_.await(AwaitedFetch::Waiter::reveal, std::move(then));
    if (!cardDetailsFetch_.onItsWay()) {
        fetchCardDetails(CardOperation::revealCardDetails);
    }
}

void NuvCDViewController::showCard(const NuvResultModel& card) {
    const auto details = viewCardModelData_ ? viewCardModelData_->details : std::nullopt;
    // Without a card face configuration nothing is shown unmasked.
    const auto masks = [&](const std::optional<CardInfoModelResponse>& entry) {
        // No card face configuration masks everything. With one, a field is masked only when its
        // entry says isMasked is true; a field without an entry shows clear.
        return !viewCardModelData_ || (entry && entry->isMasked == true);
    };
    const auto numberEntry = details ? details->cardNumber : std::nullopt;
    const auto expiryEntry = details ? details->expiry : std::nullopt;
    const auto cvvEntry = details ? details->cvv : std::nullopt;
    if (const auto name = nuv_CardName()) {
        name->setText(card.nameOnCard.value_or(""));
    }
    const auto number = nuv_NumberOnCard();
    if (number) {
        // The label first gets the masked grouped number: "1234567890123456" shows as "1234 XXXX
        // XXXX 3456" until the masking rule below decides.
        number->setText(card.cardNo ? maskedCardNumber(formatCardNumber(*card.cardNo)) : "");
    }
    if (const auto expiry = nuv_ExpiryLabel()) {
        expiry->setText(masks(expiryEntry) ? std::optional<std::string>(maskedExpiry) : expiryText());
    }
    if (const auto reveal = nuv_SecurityViewButton()) {
        // The tag starts at 1 and drops to 0 only when a real code must be masked. A missing or
        // withheld code keeps tag 1 with the masked text; an unmasked code "123" shows as "123"
        // with tag 1.
        reveal->setTag(1);
        const auto code = nuv_SecurityCodeLabel();
        if (!card.cvv || *card.cvv == lockedSecurityCode) {
            if (code) {
                code->setText(maskedSecurityCode);
            }
        } else if (masks(cvvEntry)) {
            reveal->setTag(0);
            if (code) {
                code->setText(maskedSecurityCode);
            }
        } else if (code) {
            code->setText(*card.cvv);
        }
        reveal->setTitle(localizedText(""));
        // The button shows the details as visible only with tag 1 and a real code; a withheld code
        // leaves it in its masked look.
        showRevealState(*reveal, reveal->tag() == 1 && card.cvv && *card.cvv != lockedSecurityCode);
    }
    // Everything below needs the card number.
    if (!card.cardNo) {
        return;
    }
    // The held number is grouped, and the masked one comes from that grouping, so both split the
    // digits in the same places.
    cardNumber_ = formatCardNumber(*card.cardNo);
    hiddenCardNumber_ = maskedCardNumber(*cardNumber_);
    const bool numberMasked = masks(numberEntry);
    // The security code counts as shown only when the reveal state is on and the held value is a
    // real code.
    markCardData({.number = !numberMasked,
                  .expiry = !masks(expiryEntry),
                  .securityCode = isRevealed() && isSecurityCode(card.cvv)});
    if (number) {
        number->setText(numberMasked ? *hiddenCardNumber_ : *cardNumber_);
    }
    if (const auto copy = nuv_copyButton()) {
        // Copy shows only for a clear number whose entry has copying enabled as exactly true.
        copy->setHidden(numberMasked || !numberEntry || numberEntry->isCopyEnabled != true);
    }
    if (const auto outer = nuv_OuterView()) {
        outer->setHidden(false);
    }
    // A missing entry or title gives an empty caption.
    const auto caption = [](const std::optional<CardInfoModelResponse>& entry) {
        return entry && entry->title ? localizedText(*entry->title) : std::string();
    };
    if (const auto validThru = nuv_validThruLbl()) {
        validThru->setText(caption(expiryEntry));
    }
    if (const auto cvvCaption = nuv_cvvStaticLbl()) {
        cvvCaption->setText(caption(cvvEntry));
    }
}

// Without a held result there is nothing to update, and the face stays as it is.
void NuvCDViewController::showConfirmedStatus(CardStatus status) {
    if (!cardResultDict_ || !cardResultDict_->result) {
        return;
    }
    auto& card = *cardResultDict_->result;
    card.status = std::string(rawValue(status));
    // The held security code was sent before the change: a locked card's is withheld, as the card
    // service withholds it, and any other waits for the next card details.
    card.cvv = status == CardStatus::locked ? std::optional<std::string>(lockedSecurityCode) : std::nullopt;
    showCard(card);
    // Here the lock state shows at once, not on a later pass as in handleCardDetailsReply.
    showCardStatus(status == CardStatus::locked);
}

void NuvCDViewController::fetchPreferences() {
    const auto outcome = requester_.send(
        "fetchPreferences", Json{{"entityId", CardServiceRequester::entityId()}},
        [screen = self()](auto body, auto error, int status) {
            screen->applyPreferences(screen->requester_.readOutcome<NuvFetchPreferrenceResponseModel>(
                "fetchPreferences", body, error, status));
        },
        awaitedRequest(&NuvCDViewController::preferencesFetch_, CardOperation::preferences));
    // As with the card details, preferencesFetch_ learns whether a request actually left.
    preferencesFetch_.sending(outcome == CardServiceRequester::SendOutcome::sent);
}

void NuvCDViewController::applyPreferences(ReplyOutcome<NuvFetchPreferrenceResponseModel> outcome) {
    // Marked answered first; an unconfirmed reply keeps the preferences held from an earlier
    // reply.
    preferencesFetch_.answered();
    if (!outcome.confirmed()) {
        takeReplyPath(self(), CardOperation::preferences, outcome,
                      unconfirmedFetch(&NuvCDViewController::preferencesFetch_,
                                       [screen = self()] { screen->fetchPreferences(); }));
        return;
    }
    // Only a confirmed reply replaces the held preferences; its waiters are released after that.
    fetchPreferrenceDict_ = std::move(outcome.record);
    foundation::print("Fetch preference response>" + replyTextOrNil(outcome));
    preferencesFetch_.release();
}

void NuvCDViewController::fetchTransaction() {
    // The first page of ten for this entity; the screen lists at most recentTransactionRows of
    // them.
    Json inner{{"parentEntityId", CardServiceRequester::entityId()},
               {"pageNumber", 0},
               {"pageSize", 10},
               {"corporate", "ZEMORAK"}};
    // Set before sending, so a retry after binding does not run again while this request is out.
    recentTransactions_ = RecentTransactions::asked;
    // Every way the list can fail to arrive ends here: an unconfirmed reply, a dropped reply, or a
    // request that never left.
    const auto notRead = [screen = self()] { screen->recentTransactionsNotRead(); };
    const auto outcome = requester_.send(
        "fetchTransactions", std::move(inner),
        [screen = self(), notRead](auto body, auto error, int status) {
            auto outcome = screen->requester_.readOutcome<NuvCDTransactionListModel>("fetchTransactions",
                                                                                     body, error, status);
            if (!outcome.confirmed()) {
                takeReplyPath(screen, CardOperation::recentTransactions, outcome, {.next = notRead});
                return;
            }
            screen->recentTransactions_ = RecentTransactions::shown;
            screen->showRecentTransactions(std::move(*outcome.record->result));
        },
        {.path = fetchTransactionsPath, .onDropped = [screen = self(), notRead] {
             takeDroppedPath(screen, CardOperation::recentTransactions, notRead);
         }});
    // A request that did not leave has no reply to wait for, so the failure is marked at once.
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        recentTransactionsNotRead();
    }
}

// Marking a failure lets fetchTransactionsAfterFailure ask again once the device is bound.
void NuvCDViewController::recentTransactionsNotRead() {
    recentTransactions_ = RecentTransactions::failed;
    // Never "No recent transactions" for a reply not read; the list makes its own request.
    if (const auto viewAll = viewAllButton()) {
        viewAll->setHidden(false);
    }
}

// A list that was shown, or is still being asked for, is not asked again.
void NuvCDViewController::fetchTransactionsAfterFailure() {
    if (recentTransactions_ == RecentTransactions::failed) {
        fetchTransaction();
    }
}

void NuvCDViewController::showRecentTransactions(std::vector<NuvCDResult> transactions) {
    if (transactionsEmptyLabel_) {
        // The empty label follows the full reply, before it is cut down to four rows.
        transactionsEmptyLabel_->setHidden(!transactions.empty());
    }
    // Seven transactions show four rows with "View all"; exactly four show all four without it;
    // none shows the empty label.
    const bool more = transactions.size() > recentTransactionRows;
    if (more) {
        transactions.resize(recentTransactionRows);
    }
    transactionsList_ = std::move(transactions);
    if (const auto viewAll = viewAllButton()) {
        viewAll->setHidden(!more);
    }
    // The table reloads on a later main-queue pass, once transactionsList_ holds the new rows, and
    // only while the screen and its table exist.
    dispatch::main().async([weakSelf = weakAs<NuvCDViewController>()] {
        const auto screen = weakSelf.lock();
        if (screen && screen->transactionsTableView_) {
            screen->transactionsTableView_->reloadData();
        }
    });
}

} // namespace quelvarin
