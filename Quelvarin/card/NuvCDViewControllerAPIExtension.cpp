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
#include "Quelvarin/models/DeviceBindedModel.h"
#include "Quelvarin/models/FetchConfigResponse.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "Quelvarin/transactions/NuvCDTransactionListModel.h"
#include "Quelvarin/views/CardServiceReplies.h"
#include "Quelvarin/views/CodeRequestReply.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Text.h"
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
        screen->handleTenantReply(std::move(body), std::move(error), status);
    });
}

void NuvCDViewController::handleTenantReply(std::optional<std::string> body, std::optional<std::string> error,
                                            int status) {
    if (status != 200) {
        printReplyError("fetchTenantConfig", error);
        showFailureAlert(self(), bodyOrFallback(body));
        return;
    }
    const auto text = requester_.decryptResponse(body);
    foundation::print("Teneant Response" + orAbsent(text));
    const auto record = text ? foundation::mapJSONString<FetchConfigResponse>(*text) : std::nullopt;
    tenantPreferenceConfig_ =
        record ? record->preferenceConfig.value_or(std::vector<std::string>{}) : std::vector<std::string>{};
    setupCardConfiguration();
    if (hasDeviceBinded_) {
        getCards();
    } else {
        validateDevice();
    }
}

void NuvCDViewController::validateDevice() {
    sendApiRequest("validateDevice", [screen = self()](auto body, auto error, int status) {
        screen->handleValidationReply(std::move(body), std::move(error), status);
    });
}

void NuvCDViewController::handleValidationReply(std::optional<std::string> body,
                                                std::optional<std::string> error, int status) {
    switch (status) {
    case 200: {
        const auto record = requester_.readReply<DeviceBindedModel>(body);
        hasDeviceBinded_ = record && record->result == true;
        if (hasDeviceBinded_) {
            getCards();
        } else {
            generateBitUrl();
        }
        return;
    }
    case 401:
    case 403: {
        const auto record = CardServiceRequester::readErrorBody(body);
        showBindingRefusal(record ? record->errorCode : std::nullopt,
                           record ? record->detailMessage : std::nullopt);
        return;
    }
    case 500:
        showErrorAlert(
            self(), body, [screen = self()] { screen->validateDevice(); },
            [screen = self()] { screen->dismiss(true); });
        return;
    default:
        printReplyError("validateBindingDevice", error);
        showFailureAlert(self(), bodyOrFallback(body));
    }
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
                        screen->handleQuestionsReply(std::move(body), std::move(error), status);
                    },
                    {.sendsDeviceId = false});
}

void NuvCDViewController::handleQuestionsReply(std::optional<std::string> body,
                                               std::optional<std::string> error, int status) {
    if (status == 500) {
        showErrorAlert(
            self(), body, [screen = self()] { screen->fetchQuestion(); },
            [screen = self()] { screen->dismiss(true); });
        return;
    }
    if (status != 200) {
        printReplyError("fetchQuestion", error);
        showFailureAlert(self(), bodyOrFallback(body));
        return;
    }
    questionsDict_ = requester_.readReply<QuestionsResultModel>(body);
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
    const auto report = [completion](bool sent) {
        if (completion) {
            completion(sent);
        }
    };
    const auto outcome = requester_.send(
        "generateOTP", Json{{"entityId", CardServiceRequester::entityId()}},
        [screen = self(), completion, report](auto body, auto error, int status) {
            const auto reply =
                screen->requester_.readOutcome<OTPResponseModel>("generateOTP", body, error, status);
            const auto end = codeRequestEnd(reply);
            if (end == CodeRequestEnd::sent) {
                report(true);
                return;
            }
            // Retry goes on as this request would have: a code it gets opens the pop-up, or restarts
            // the pop-up's countdown.
            const auto askAgain = [screen, completion] { screen->sendOTPApiCall(completion); };
            const auto giveUp = [report] { report(false); };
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
        },
        {.onDropped = [report] { report(false); }});
    if (outcome != CardServiceRequester::SendOutcome::sent) {
        report(false);
    }
}

void NuvCDViewController::bindDevice(const std::string& otp, const Json& qna) {
    Json inner{{"entityId", CardServiceRequester::entityId()}, {"qna", qna.is_array() ? qna : Json::array()}};
    if (!otp.empty()) {
        inner["otp"] = otp;
    }
    bindingInFlight_ = true;
    requester_.send("bindDevice", std::move(inner),
                    [screen = self(), otp, qna](auto body, auto error, int status) {
                        screen->handleBindingReply(otp, qna, std::move(body), std::move(error), status);
                    });
}

void NuvCDViewController::handleBindingReply(const std::string& otp, const Json& qna,
                                             std::optional<std::string> body,
                                             std::optional<std::string> error, int status) {
    endBinding();
    if (status == 200) {
        const auto text = requester_.decryptResponse(body);
        const auto record = text ? foundation::mapJSONString<DeviceBindedModel>(*text) : std::nullopt;
        if (record && record->result == true) {
            leaveQuestions([screen = self()] {
                screen->getCards();
                // Asked before the device was bound, the recent transactions were refused.
                screen->fetchTransactionsAfterFailure();
            });
            return;
        }
        foundation::print("Error in bindDevice after 200 ... " + orAbsent(text));
        // Answers (or a code) the service did not accept: the cardholder answers again.
        if (const auto questions = presentedQuestions()) {
            showAlert(questions, localizedText(bindingNotAccepted), 2);
        }
        return;
    }
    leaveQuestions([screen = self(), otp, qna, body, error, status] {
        switch (status) {
        case 401:
        case 403:
            showFailureAlert(screen, detailMessageOrFallback(body));
            return;
        case 500:
            showErrorAlert(
                screen, body, [screen, otp, qna] { screen->bindDevice(otp, qna); },
                [screen] { screen->dismiss(true); });
            return;
        default:
            printReplyError("bindDevice", error);
            showFailureAlert(screen, detailMessageOrFallback(body));
        }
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
    requester_.send("cardDetails", CardServiceRequester::hostParameters(),
                    [screen = self()](auto body, auto error, int status) {
                        screen->handleCardDetailsReply(std::move(body), std::move(error), status);
                    });
}

void NuvCDViewController::handleCardDetailsReply(std::optional<std::string> body,
                                                 std::optional<std::string> error, int status) {
    if (endsFramework(self(), status)) {
        return;
    }
    switch (status) {
    case 200:
        break;
    case 500:
        showErrorAlert(self(), body, [screen = self()] { screen->getCards(); }, {});
        return;
    default:
        printReplyError("getCards", error);
        showFailureAlert(self(), bodyOrFallback(body));
        return;
    }
    cardResultDict_ = requester_.readReply<NuvCardResponseModel>(body);
    const NuvResultModel card =
        cardResultDict_ ? cardResultDict_->result.value_or(NuvResultModel{}) : NuvResultModel{};
    const bool locked = card.status && foundation::lowercased(*card.status) == "locked";
    dispatch::main().async([weakSelf = weakAs<NuvCDViewController>(), locked] {
        if (const auto screen = weakSelf.lock()) {
            screen->setCardLockState(locked);
        }
    });
    showCard(card);
    if (!card.cardNo) {
        showFailureAlert(self(), somethingWentWrong);
        return;
    }
    fetchPreferences();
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

void NuvCDViewController::fetchPreferences(std::function<void()> then) {
    sendApiRequest("fetchPreferences", [screen = self(), then](auto body, auto error, int status) {
        if (endsFramework(screen, status)) {
            return;
        }
        switch (status) {
        case 200:
            if (body) {
                screen->applyPreferences(body, then);
                return;
            }
            break;
        case 500:
            showErrorAlert(screen, body, [screen, then] { screen->fetchPreferences(then); }, {});
            return;
        default:
            break;
        }
        printReplyError("fetchPreferenceRequest", error);
        showFailureAlert(screen, bodyOrFallback(body));
    });
}

void NuvCDViewController::applyPreferences(const std::optional<std::string>& body,
                                           const std::function<void()>& then) {
    const auto text = requester_.decryptResponse(body);
    auto record = text ? foundation::mapJSONString<NuvFetchPreferrenceResponseModel>(*text) : std::nullopt;
    if (!record) {
        // A reply that cannot be read says nothing of the card: the held preferences, and with them
        // every switch and limit handed on, stay what the card service last sent or confirmed.
        foundation::print("Error in fetchPreferenceRequest - the reply could not be read");
        showErrorAlert(self(), std::nullopt, [screen = self(), then] { screen->fetchPreferences(then); }, {});
        return;
    }
    fetchPreferrenceDict_ = std::move(record);
    foundation::print("Fetch preference response>" + orAbsent(text));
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
                        if (status != 200) {
                            foundation::print("Error in fetchTransaction - " +
                                              error.value_or("Error in fetchTransaction"));
                            screen->recentTransactionsFailed();
                            return;
                        }
                        auto reply = screen->requester_.readReply<NuvCDTransactionListModel>(body);
                        if (!reply) {
                            foundation::print("Error in fetchTransaction - the reply could not be read");
                            screen->recentTransactionsFailed();
                            return;
                        }
                        screen->recentTransactions_ = RecentTransactions::shown;
                        screen->showRecentTransactions(
                            std::move(reply->result).value_or(std::vector<NuvCDResult>{}));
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
