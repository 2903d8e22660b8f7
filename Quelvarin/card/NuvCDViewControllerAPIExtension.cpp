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

constexpr std::size_t recentTransactionRows = 4;
constexpr const char* bindingNotAccepted = "Verification failed. Please check your answers and try again";

std::string orAbsent(const std::optional<crypto::SecretText>& text) {
    return text ? std::string(text->view()) : "nil";
}

} // namespace

void NuvCDViewController::sendApiRequest(std::string_view endPoint, Completion completion) {
    requester_.sendApiRequest(endPoint, std::move(completion));
}

void NuvCDViewController::startChain() {
    sendApiRequest("fetchTenantConfig", [screen = self()](auto body, auto error, int status) {
        if (status == 200) {
            foundation::print("Teneant Response" + orAbsent(screen->requester_.decryptResponse(body)));
        }
        screen->handleTenantReply(
            screen->requester_.readOutcome<FetchConfigResponse>("fetchTenantConfig", body, error, status));
    });
}

void NuvCDViewController::handleTenantReply(const ReplyOutcome<FetchConfigResponse>& outcome) {
    if (!outcome.confirmed()) {
        // The tenant configuration confirmed last (or, before any, the master configuration's own)
        // stays: the limits and card settings never vanish for a reply that said nothing.
        printReplyError("fetchTenantConfig", outcome.error);
        showFailureAlert(self(), bodyOrFallback(outcome.body));
        return;
    }
    tenantPreferenceConfig_ = *outcome.record->preferenceConfig;
    setupCardConfiguration();
    if (hasDeviceBinded_) {
        getCards();
    } else {
        validateDevice();
    }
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
    if (outcome.confirmed()) {
        hasDeviceBinded_ = outcome.record->result == true;
        if (hasDeviceBinded_) {
            getCards();
            if (afterBinding) {
                // Asked before the device was bound, the recent transactions were refused.
                fetchTransactionsAfterFailure();
            }
        } else {
            generateBitUrl();
        }
        return;
    }
    if (outcome.status == 401 || outcome.status == 403) {
        const auto record = CardServiceRequester::readErrorBody(outcome.body);
        showBindingRefusal(record ? record->errorCode : std::nullopt,
                           record ? record->detailMessage : std::nullopt);
        return;
    }
    takeFailurePath(self(), outcome,
                    {.handlerName = "validateBindingDevice",
                     .retry = [screen = self(), afterBinding] { screen->validateDevice(afterBinding); },
                     .cancel = [screen = self()] { screen->dismiss(true); }});
}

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

void NuvCDViewController::generateBitUrl() {
    // A service that keeps sending the device to a new secure link would otherwise cycle for ever.
    if (++secureLinkCycles_ > maximumSecureLinkCycles) {
        printReplyError("generateBitUrl", std::nullopt);
        showFailureAlert(self(), somethingWentWrong);
        return;
    }
    const auto& parameters = NuvCDProtocol::shared()->nuvCDParams();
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
            if (status == 200 && result && result->publicKey &&
                screen->requester_.adoptSecureLink(result->publicKey, result->url)) {
                screen->startChain();
                return;
            }
            printReplyError("generateBitUrl", error);
            const auto* exception = record && record->exception ? &*record->exception : nullptr;
            showFailureAlert(screen, exception && exception->detailMessage ? *exception->detailMessage
                                                                           : std::string(somethingWentWrong));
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
    if (!outcome.confirmed()) {
        takeFailurePath(self(), outcome,
                        {.handlerName = "fetchQuestion",
                         .retry = [screen = self()] { screen->fetchQuestion(); },
                         .cancel = [screen = self()] { screen->dismiss(true); }});
        return;
    }
    questionsDict_ = std::move(outcome.record);
    const auto& list =
        questionsDict_ && questionsDict_->result ? questionsDict_->result->question : std::nullopt;
    if (!list || list->empty()) {
        foundation::print("Error in fetchQuestion - Questions are empty");
        return;
    }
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
    questions->questionsDictionaryClosure = [weakSelf = weakAs<NuvCDViewController>()](const Json& answers) {
        if (const auto screen = weakSelf.lock()) {
            screen->questionsAnswered(answers);
        }
    };
    questions->manualClosure = [weakSelf = weakAs<NuvCDViewController>()] {
        if (const auto screen = weakSelf.lock()) {
            screen->endBinding();
            screen->dismiss(true);
            foundation::print("Manually closed");
        }
    };
    bindingInFlight_ = true;
    present(questions, true);
}

void NuvCDViewController::questionsAnswered(const Json& answers) {
    const auto& list = questionsDict_ && questionsDict_->result ? questionsDict_->result : std::nullopt;
    if (!list || list->binded != "false") {
        bindDevice("", answers);
        return;
    }
    sendOTPApiCall([screen = self(), answers](bool sent) {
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

void NuvCDViewController::sendOTPApiCall(std::function<void(bool)> completion) {
    const auto screen = self();
    requestCode(screen, requester_, std::move(completion),
                [screen](const ReplyOutcome<OTPResponseModel>& reply, CodeRequestEnd end,
                         std::function<void()> askAgain, std::function<void()> giveUp) {
                    // A failed resend keeps the pop-up where it is (over the questions while binding): the
                    // code sent before still counts.
                    if (end == CodeRequestEnd::retryable && screen->otpView_) {
                        const auto questions = screen->presentedQuestions();
                        const std::shared_ptr<ui::ViewController> presenter =
                            questions ? std::static_pointer_cast<ui::ViewController>(questions) : screen;
                        takeCodeRequestFailure(presenter, reply, end, askAgain, giveUp);
                        return;
                    }
                    // Alerts and endings belong to the card screen, so the questions make way first.
                    screen->leaveQuestions([screen, reply, end, askAgain, giveUp] {
                        takeCodeRequestFailure(screen, reply, end, askAgain, giveUp);
                    });
                });
}

void NuvCDViewController::bindDevice(const std::string& otp, const Json& qna) {
    Json inner{{"entityId", CardServiceRequester::entityId()}, {"qna", qna.is_array() ? qna : Json::array()}};
    if (!otp.empty()) {
        inner["otp"] = otp;
    }
    bindingInFlight_ = true;
    requester_.send(
        "bindDevice", std::move(inner), [screen = self(), otp, qna](auto body, auto error, int status) {
            const auto outcome =
                screen->requester_.readOutcome<DeviceBindedModel>("bindDevice", body, error, status);
            if (status == 200 && !(outcome.confirmed() && outcome.record->result == true)) {
                foundation::print("Error in bindDevice after 200 ... " +
                                  orAbsent(screen->requester_.decryptResponse(body)));
            }
            screen->handleBindingReply(otp, qna, outcome);
        });
}

void NuvCDViewController::handleBindingReply(const std::string& otp, const Json& qna,
                                             const ReplyOutcome<DeviceBindedModel>& outcome) {
    endBinding();
    if (outcome.confirmed() && outcome.record->result == true) {
        leaveQuestions([screen = self()] {
            screen->getCards();
            // Asked before the device was bound, the recent transactions were refused.
            screen->fetchTransactionsAfterFailure();
        });
        return;
    }
    if (outcome.confirmed()) {
        // Answers (or a code) the service did not accept: the cardholder answers again.
        if (const auto questions = presentedQuestions()) {
            showAlert(questions, localizedText(bindingNotAccepted), 2);
        }
        return;
    }
    if (outcome.kind == ReplyKind::unreadable) {
        // The binding may have run: the service is asked whether the device is bound, and the
        // cardholder goes on from what it says.
        leaveQuestions([screen = self()] { screen->validateDevice(true); });
        return;
    }
    leaveQuestions([screen = self(), otp, qna, outcome] {
        // A readable refusal takes the path of a 500.
        if (outcome.status == 500 || outcome.status == 200) {
            showErrorAlert(
                screen, outcome, [screen, otp, qna] { screen->bindDevice(otp, qna); },
                [screen] { screen->dismiss(true); });
            return;
        }
        if (outcome.status != 401 && outcome.status != 403) {
            printReplyError("bindDevice", outcome.error);
        }
        showFailureAlert(screen, outcome.detailMessage.value_or(somethingWentWrong));
    });
}

void NuvCDViewController::endBinding() {
    bindingInFlight_ = false;
}

std::shared_ptr<NuvQuestionsViewController> NuvCDViewController::presentedQuestions() const {
    return std::dynamic_pointer_cast<NuvQuestionsViewController>(presentedViewController());
}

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
    const auto outcome =
        requester_.send("cardDetails", CardServiceRequester::hostParameters(),
                        [screen = self()](auto body, auto error, int status) {
                            screen->handleCardDetailsReply(std::move(body), std::move(error), status);
                        },
                        {.onDropped = [screen = self()] { screen->cardDetailsEnded(); }});
    cardDetailsInFlight_ = outcome == CardServiceRequester::SendOutcome::sent;
    if (!cardDetailsInFlight_) {
        // Nothing is on its way: what waited for the card's status must not open on a later reply.
        cardDetailsEnded();
    }
}

void NuvCDViewController::handleCardDetailsReply(std::optional<std::string> body,
                                                 std::optional<std::string> error, int status) {
    cardDetailsInFlight_ = false;
    const auto outcome = requester_.readOutcome<NuvCardResponseModel>("cardDetails", body, error, status);
    if (!outcome.confirmed()) {
        // Retry keeps what waits for the card's status; Cancel lets it go, and every other path closes.
        takeFailurePath(self(), outcome,
                        {.handlerName = "getCards",
                         .retry = [screen = self()] { screen->getCards(); },
                         .cancel = [screen = self()] { screen->cardDetailsEnded(); }});
        return;
    }
    cardResultDict_ = outcome.record;
    const NuvResultModel card =
        cardResultDict_ ? cardResultDict_->result.value_or(NuvResultModel{}) : NuvResultModel{};
    dispatch::main().async([weakSelf = weakAs<NuvCDViewController>(), status = cardStatus(cardResultDict_)] {
        if (const auto screen = weakSelf.lock()) {
            screen->showCardStatus(status);
        }
    });
    showCard(card);
    if (!card.cardNo) {
        cardDetailsEnded();
        showFailureAlert(self(), somethingWentWrong);
        return;
    }
    // What waited for the card goes on with it, whether or not it told the card's status.
    fetchPreferences(std::exchange(afterCardDetails_, {}));
}

void NuvCDViewController::cardDetailsEnded() {
    cardDetailsInFlight_ = false;
    afterCardDetails_ = {};
}

bool NuvCDViewController::holdsCardDetails() const {
    return cardResultDict_ && cardResultDict_->result;
}

void NuvCDViewController::showCard(const NuvResultModel& card) {
    const auto details = viewCardModelData_ ? viewCardModelData_->details : std::nullopt;
    // Without a card face configuration nothing is shown unmasked.
    const auto masks = [&](const std::optional<CardInfoModelResponse>& entry) {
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
        number->setText(card.cardNo ? maskedCardNumber(formatCardNumber(*card.cardNo)) : "");
    }
    if (const auto expiry = nuv_ExpiryLabel()) {
        expiry->setText(masks(expiryEntry) ? std::optional<std::string>(maskedExpiry) : expiryText());
    }
    if (const auto reveal = nuv_SecurityViewButton()) {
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
        showRevealState(*reveal, reveal->tag() == 1 && card.cvv && *card.cvv != lockedSecurityCode);
    }
    if (!card.cardNo) {
        return;
    }
    cardNumber_ = formatCardNumber(*card.cardNo);
    hiddenCardNumber_ = maskedCardNumber(*cardNumber_);
    const bool numberMasked = masks(numberEntry);
    markCardData({.number = !numberMasked,
                  .expiry = !masks(expiryEntry),
                  .securityCode = isRevealed() && isSecurityCode(card.cvv)});
    if (number) {
        number->setText(numberMasked ? *hiddenCardNumber_ : *cardNumber_);
    }
    if (const auto copy = nuv_copyButton()) {
        copy->setHidden(numberMasked || !numberEntry || numberEntry->isCopyEnabled != true);
    }
    if (const auto outer = nuv_OuterView()) {
        outer->setHidden(false);
    }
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
    showCardStatus(status);
}

void NuvCDViewController::fetchPreferences(std::function<void()> then) {
    sendApiRequest("fetchPreferences", [screen = self(), then](auto body, auto error, int status) {
        auto outcome = screen->requester_.readOutcome<NuvFetchPreferrenceResponseModel>("fetchPreferences",
                                                                                        body, error, status);
        if (outcome.status == 200) {
            screen->applyPreferences(std::move(outcome), body, then);
            return;
        }
        takeFailurePath(screen, outcome, {.handlerName = "fetchPreferenceRequest", .retry = [screen, then] {
                                              screen->fetchPreferences(then);
                                          }});
    });
}

void NuvCDViewController::applyPreferences(ReplyOutcome<NuvFetchPreferrenceResponseModel> outcome,
                                           const std::optional<std::string>& body,
                                           const std::function<void()>& then) {
    if (!outcome.confirmed()) {
        // A reply that cannot be read, refuses or lacks its result says nothing of the card: the held
        // preferences, and with them every switch and limit handed on, stay what the card service
        // last sent or confirmed.
        foundation::print("Error in fetchPreferenceRequest - the reply could not be read");
        showErrorAlert(self(), std::nullopt, [screen = self(), then] { screen->fetchPreferences(then); }, {});
        return;
    }
    fetchPreferrenceDict_ = std::move(outcome.record);
    foundation::print("Fetch preference response>" + orAbsent(requester_.decryptResponse(body)));
    if (then) {
        then();
    }
}

void NuvCDViewController::fetchTransaction() {
    Json inner{{"parentEntityId", CardServiceRequester::entityId()},
               {"pageNumber", 0},
               {"pageSize", 10},
               {"corporate", "ZEMORAK"}};
    recentTransactions_ = RecentTransactions::asked;
    requester_.send("fetchTransactions", std::move(inner),
                    [screen = self()](auto body, auto error, int status) {
                        auto outcome = screen->requester_.readOutcome<NuvCDTransactionListModel>(
                            "fetchTransactions", body, error, status);
                        if (!outcome.confirmed()) {
                            printTransactionsFailure(outcome, "Error in fetchTransaction");
                            screen->recentTransactionsFailed();
                            return;
                        }
                        screen->recentTransactions_ = RecentTransactions::shown;
                        screen->showRecentTransactions(std::move(*outcome.record->result));
                    },
                    {.path = fetchTransactionsPath,
                     .onDropped = [screen = self()] { screen->recentTransactionsFailed(); }});
}

void NuvCDViewController::recentTransactionsFailed() {
    recentTransactions_ = RecentTransactions::failed;
    // Not "no transactions": the rows stay as they were, and the whole history is still reachable.
    if (transactionsEmptyLabel_) {
        transactionsEmptyLabel_->setHidden(true);
    }
    if (const auto viewAll = viewAllButton()) {
        viewAll->setHidden(false);
    }
}

void NuvCDViewController::fetchTransactionsAfterFailure() {
    if (recentTransactions_ == RecentTransactions::failed) {
        fetchTransaction();
    }
}

void NuvCDViewController::showRecentTransactions(std::vector<NuvCDResult> transactions) {
    if (transactionsEmptyLabel_) {
        transactionsEmptyLabel_->setHidden(!transactions.empty());
    }
    const bool more = transactions.size() > recentTransactionRows;
    if (more) {
        transactions.resize(recentTransactionRows);
    }
    transactionsList_ = std::move(transactions);
    if (const auto viewAll = viewAllButton()) {
        viewAll->setHidden(!more);
    }
    dispatch::main().async([weakSelf = weakAs<NuvCDViewController>()] {
        const auto screen = weakSelf.lock();
        if (screen && screen->transactionsTableView_) {
            screen->transactionsTableView_->reloadData();
        }
    });
}

} // namespace quelvarin
