/*
 * Drives the card flow's device binding. An unbound device goes through a secure link to the
 * security questions, and their answers bind the device before the masked card appears; in the OTP
 * scenarios a one-time code is also needed. The fixture's helpers read and empty the answer fields
 * in the questions table, and re-confirm the typed answers with the newest code the service
 * issued. Parameterized suites cover wrong answers, a transaction fetch refused before binding,
 * failed and refused code requests, and binding replies that cannot be read. Tests check the
 * service's request log and state, the card screen's number label, and that the host's closings
 * list stays empty.
 */
#include "CardFlowFixture.h"
#include "Quelvarin/card/NuvCDViewControllerTestApi.h"

#include "Quelvarin/card/NuvQuestionsViewController.h"
#include "Quelvarin/card/Nuv_QuestiosnTableViewCell.h"
#include "testing/Presentation.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"
#include "ui/controllers/ViewController.h"
#include "ui/controls/Button.h"
#include "ui/lists/TableView.h"
#include "ui/text/TextField.h"
#include "ui/view/Label.h"

namespace {

using namespace cardtest;

class DeviceBindingTest : public CardFlowTest {
protected:
    /// Empties the answer of `row`, as the cardholder deletes what they typed.
    bool clearAnswer(std::size_t row) {
        // Returns false when there is no questions screen, when the row's cell is not a question
        // cell, or when its field is gone.
        const auto screen = questionsScreen();
        // The cell comes from section 0, and dynamic_pointer_cast yields null for a cell of any
        // other type, which ends the chain of checks.
        const auto cell = screen ? std::dynamic_pointer_cast<quelvarin::Nuv_QuestiosnTableViewCell>(
                                       screen->tableView()->cellForRow({0, static_cast<int>(row)}))
                                 : nullptr;
        const auto field = cell ? cell->nuv_answerTextField.lock() : nullptr;
        // One backspace per character: a field holding "Blue Hills" gets 10, which leaves it
        // empty.
        return field && events.backspace(field, static_cast<int>(field->text().size()));
    }

    /// The answers the questions' fields hold, in row order.
    std::vector<std::string> typedAnswers() const {
        std::vector<std::string> typed;
        const auto screen = questionsScreen();
        // With no questions screen the loop never runs and the result is empty.
        for (int row = 0; screen && row < screen->tableView()->numberOfRowsInSection(0); ++row) {
            const auto cell = std::dynamic_pointer_cast<quelvarin::Nuv_QuestiosnTableViewCell>(
                screen->tableView()->cellForRow({0, row}));
            const auto field = cell ? cell->nuv_answerTextField.lock() : nullptr;
            // A row without a cell or field still yields "", so each position in the result
            // matches its row.
            typed.push_back(field ? field->text() : "");
        }
        return typed;
    }

    /// Shows the card in `scenario` and answers its questions right; the card screen, or null.
    std::shared_ptr<quelvarin::NuvCDViewController> answerRight(std::string_view scenario) {
        startService(scenario);
        const auto screen = presentCard();
        // Null when the card is not presented or the answers could not be typed, so callers need
        // only test the pointer.
        if (!screen || !answer({"Green Valley", "Pune"})) {
            return nullptr;
        }
        // Settling lets the chain run past the answers, to the code pop-up or to the bound card.
        settle();
        return screen;
    }

    /// Confirms the answers still typed, then types the code the service sends for them.
    bool confirmAgainWithTheSentCode(const quelvarin::NuvCDViewController& screen) {
        const auto questions = questionsScreen();
        // setButton is the questions' confirm button; tapping it sends the answers still in the
        // fields.
        if (!questions || !events.tap(questions->setButton())) {
            return false;
        }
        settle();
        // The newest outstanding code is the one issued for this confirm, so it is the code that
        // can bind.
        if (!popup(screen) || !enterOTP(screen, service->state().outstandingOtps.back())) {
            return false;
        }
        settle();
        return true;
    }
};

// The alert title when only answers were asked; the next title names the code as well, for starts
// that ask for one.
constexpr const char* answersNotAccepted = "Verification failed. Please check your answers and try again";
constexpr const char* answersOrCodeNotAccepted =
    "Your answers or the one-time password were not accepted. Please try again";

/// A binding start, and whether it asks for a code after the answers.
struct BindingStart {
    const char* scenario;
    // When true, the service sends a code after the answers and binds only once that code is
    // entered.
    bool asksForCode;
    /// What the cardholder is told when the service takes no binding.
    const char* notAccepted;
};

void PrintTo(const BindingStart& start, std::ostream* out) {
    *out << start.scenario;
}

class WrongAnswersTest : public DeviceBindingTest, public ::testing::WithParamInterface<BindingStart> {
protected:
    /// Enters the code the service sent when this start asks for one.
    bool enterCodeIfAsked(const quelvarin::NuvCDViewController& screen) {
        // For a start without a code, success means that no pop-up appeared.
        if (!GetParam().asksForCode) {
            return !popup(screen);
        }
        if (!popup(screen) || !enterOTP(screen, service->state().outstandingOtps.back())) {
            return false;
        }
        settle();
        return true;
    }
};

TEST_P(WrongAnswersTest, SayWhatWentWrongAndLetTheCardholderAnswerAgain) {
    startService(GetParam().scenario);
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    // The first answer is wrong, so the first bind is refused.
    ASSERT_TRUE(answer({"Blue Hills", "Pune"}));
    settle();
    ASSERT_TRUE(enterCodeIfAsked(*screen));
    // A fifth of a second passes before the alert is looked for.
    env.advance(0.2);

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the refusal is told";
    EXPECT_EQ(alert->title(), GetParam().notAccepted);
    // Three seconds and a settle pass before checking that the questions screen outlives the
    // refusal alert.
    env.advance(3);
    settle();
    const auto questions = questionsScreen();
    ASSERT_TRUE(questions) << "the questions stay open";
    EXPECT_TRUE(textOf(screen->nuv_NumberOnCard()).empty()) << "no card without a binding";
    EXPECT_TRUE(service->state().boundDevices.empty());

    // Only row 0 is emptied and retyped; "Pune" stays in row 1.
    ASSERT_TRUE(clearAnswer(0));
    ASSERT_TRUE(answer({"Green Valley"}));
    settle();
    ASSERT_TRUE(enterCodeIfAsked(*screen));
    EXPECT_FALSE(questionsScreen()) << "accepted answers close the questions";
    // Two binds: the refused one and the accepted one.
    EXPECT_EQ(service->requestLog().entries("bindDevice").size(), 2u);
    EXPECT_EQ(service->state().boundDevices.size(), 1u);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothBindings, WrongAnswersTest,
    ::testing::Values(BindingStart{"device-unbound", false, answersNotAccepted},
                      BindingStart{"device-unbound-otp", true, answersOrCodeNotAccepted}),
    [](const auto& info) { return std::string(info.param.asksForCode ? "WithCode" : "AnswersOnly"); });

/// What the service holds, and what the recent transactions show once the device is bound.
struct RecentAfterBinding {
    const char* scenario;
    // The number of transaction rows expected once bound.
    std::size_t rows;
    // Whether the View all button should be visible.
    bool viewAll;
};

void PrintTo(const RecentAfterBinding& start, std::ostream* out) {
    *out << start.scenario;
}

class RecentTransactionsAfterBindingTest : public DeviceBindingTest,
                                           public ::testing::WithParamInterface<RecentAfterBinding> {};

TEST_P(RecentTransactionsAfterBindingTest, ARefusedFirstFetchIsAskedAgainOnceBound) {
    startService(GetParam().scenario);
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    // The first fetch runs while the device is unbound and must be refused.
    const auto refused = service->requestLog().entries("fetchTransactions");
    ASSERT_EQ(refused.size(), 1u);
    ASSERT_NE(refused[0].status, 200) << "refused before the device was bound";

    ASSERT_TRUE(answer({"Green Valley", "Pune"}));
    settle();
    const auto fetched = service->requestLog().entries("fetchTransactions");
    // Binding triggers exactly one further fetch, which then succeeds.
    ASSERT_EQ(fetched.size(), 2u) << "asked once more after the binding";
    EXPECT_EQ(fetched[1].status, 200);
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), static_cast<int>(GetParam().rows));
    // The empty label is hidden exactly when rows exist: 4 rows hide it, 0 rows show it.
    EXPECT_EQ(screen->transactionsEmptyLabel()->isHidden(), GetParam().rows > 0);
    EXPECT_EQ(!screen->viewAllButton()->isHidden(), GetParam().viewAll);
}

// The second scenario adds no-transactions to device-unbound.
INSTANTIATE_TEST_SUITE_P(HistoryOrNone, RecentTransactionsAfterBindingTest,
                         ::testing::Values(RecentAfterBinding{"device-unbound", 4, true},
                                           RecentAfterBinding{"device-unbound,no-transactions", 0, false}),
                         [](const auto& info) {
                             return std::string(info.param.rows ? "History" : "NoHistory");
                         });

TEST_F(DeviceBindingTest, AnUnboundDeviceOpensASecureLinkAnswersTheQuestionsAndGivesACode) {
    startService("device-unbound-otp");
    // A fixed code makes the service's code known, so the test can type it without reading state.
    service->updateState([](auto& state) { state.fixedOtp = "246810"; });
    // The host's URL is captured before presenting, so the test can prove the secure link replaced
    // it.
    const auto firstUrl = quelvarin::NuvCD::shared()->dynamicURLString();
    const auto screen = presentCard();
    ASSERT_TRUE(screen);

    const auto questions = questionsScreen();
    ASSERT_TRUE(questions) << "the secure link led to the security questions"
                           << ::testing::PrintToString(endPoints());
    EXPECT_EQ(questions->qaHeaderLable()->text(), "Secure your account");
    EXPECT_EQ(questions->setButton()->title(), "Confirm & Save");
    // The test API exposes the screen's keys, which must equal the settings the service now
    // serves.
    const auto keys = quelvarin::NuvCDViewControllerTestApi(*screen).keyMaterial();
    EXPECT_NE(keys.dynamicURLKey, firstUrl) << "the secure link's URL replaced the host's";
    EXPECT_EQ(keys.dynamicURLKey, service->currentSettings().dynamicURLString);
    EXPECT_EQ(keys.publicServerString, service->currentSettings().serverPublicString);
    const auto cell = std::dynamic_pointer_cast<quelvarin::Nuv_QuestiosnTableViewCell>(
        questions->tableView()->cellForRow({0, 0}));
    ASSERT_TRUE(cell);
    // The label carries a "1. " prefix, but the bind request sends the question without it.
    EXPECT_EQ(cell->nuv_QuestionLabel.lock()->text(), "1. What is the name of your first school?");

    ASSERT_TRUE(answer({"Green Valley", "Pune"}));
    settle();
    ASSERT_TRUE(popup(*screen)) << "\"binded\" is \"false\": a code is asked for first";
    ASSERT_TRUE(enterOTP(*screen, "246810"));
    settle();

    // fetchTenantConfig and validateDevice run once before the secure link and again after it,
    // then the questions, the code, the bind, and the card requests follow.
    EXPECT_EQ(chain(),
              (std::vector<std::string>{"fetchTenantConfig", "validateDevice", "bitUrl", "fetchTenantConfig",
                                        "validateDevice", "fetchQna", "generateOTP", "bindDevice",
                                        "cardDetails", "fetchPreferences"}));
    const auto binding = service->requestLog().entries("bindDevice");
    ASSERT_EQ(binding.size(), 1u);
    EXPECT_EQ(binding[0].request["otp"], "246810");
    // The answers go as an array of one-entry objects, each mapping a question to its answer, in
    // row order.
    EXPECT_EQ(binding[0].request["qna"],
              (foundation::Json::array({{{"What is the name of your first school?", "Green Valley"}},
                                        {{"In which city were you born?", "Pune"}}})));
    EXPECT_FALSE(service->requestLog().entries("fetchQna")[0].deviceId) << "fetchQna carries no deviceId";
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_TRUE(app.closings.empty());
}

/// The binding's first request for a code, which sends none.
class FailedBindingCodeTest
    : public DeviceBindingTest,
      public ::testing::WithParamInterface<std::pair<const char*, cardservice::Fault>> {
protected:
    /// Answers the questions right while the first request for a code fails as the parameter says;
    /// the card screen, or null.
    std::shared_ptr<quelvarin::NuvCDViewController> answerWhileTheCodeRequestFails() {
        startService("device-unbound-otp");
        const auto screen = presentCard();
        // The fault is copied from the parameter so once() can limit it to the first code request.
        auto fault = GetParam().second;
        // Set after presenting, so only the code request that follows the answers fails.
        service->setFault("generateOTP", fault.once());
        if (!screen || !answer({"Green Valley", "Pune"})) {
            return nullptr;
        }
        settle();
        return screen;
    }
};

TEST_P(FailedBindingCodeTest, IsToldAndRetryAsksForTheCodeThatBinds) {
    const auto screen = answerWhileTheCodeRequestFails();
    ASSERT_TRUE(screen);

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the cardholder learns that no code was sent";
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_FALSE(popup(*screen));
    // Retry asks for a code again; the one-time fault is spent, so this request succeeds.
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    ASSERT_TRUE(popup(*screen)) << "the code the retry asked for is typed in the pop-up";
    ASSERT_TRUE(enterOTP(*screen, service->state().outstandingOtps.back()));
    settle();
    EXPECT_EQ(service->state().boundDevices.size(), 1u) << "the device is bound";
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachFailure, FailedBindingCodeTest,
                         ::testing::Values(std::pair{"ServerError",
                                                     cardservice::Fault::error(500, "QD9999", "Later")},
                                           std::pair{"Refused", cardservice::Fault::refused()}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_P(FailedBindingCodeTest, CancelReturnsToTheQuestionsWithTheAnswersKept) {
    const auto screen = answerWhileTheCodeRequestFails();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(ui::testing::currentAlert());
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();

    ASSERT_TRUE(questionsScreen()) << "the questions, not a blank card screen";
    // Cancel keeps both typed answers, so confirming again needs no retyping.
    EXPECT_EQ(typedAnswers(), (std::vector<std::string>{"Green Valley", "Pune"}));
    // The framework's navigation is still presented, so Cancel did not end the flow.
    EXPECT_TRUE(app.presentedNavigation());
    ASSERT_TRUE(confirmAgainWithTheSentCode(*screen));
    EXPECT_EQ(service->state().boundDevices.size(), 1u) << "the device is bound";
    EXPECT_TRUE(app.closings.empty());
}

TEST_F(DeviceBindingTest, AWrongCodeWithRightAnswersSaysTheAnswersOrTheCodeWereNotAccepted) {
    const auto screen = answerRight("device-unbound-otp");
    ASSERT_TRUE(screen && popup(*screen));
    const auto sent = service->state().outstandingOtps.back();
    // Any six digits other than the sent code are wrong: if "000000" was sent, "111111" is typed.
    ASSERT_TRUE(enterOTP(*screen, sent == "000000" ? "111111" : "000000"));
    settle();

    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the refusal is told";
    EXPECT_EQ(alert->title(), answersOrCodeNotAccepted) << "not only the answers are named";
    env.advance(3);
    settle();
    // After a wrong code, the answers that were right stay in their fields.
    EXPECT_EQ(typedAnswers(), (std::vector<std::string>{"Green Valley", "Pune"})) << "the right answers stay";
    EXPECT_TRUE(service->state().boundDevices.empty());

    // Confirming again makes the service issue a fresh code, and that code binds.
    ASSERT_TRUE(confirmAgainWithTheSentCode(*screen)) << "a new code for the same answers";
    EXPECT_EQ(service->state().boundDevices.size(), 1u);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

TEST_F(DeviceBindingTest, WithoutAOneTimePasswordTheAnswersBindAtOnce) {
    startService("device-unbound");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    // The lower-case answer still reaches the masked card, so this scenario's service does not
    // match the case.
    ASSERT_TRUE(answer({"green valley", "Pune"}));
    settle();

    EXPECT_FALSE(popup(*screen));
    const auto binding = service->requestLog().entries("bindDevice");
    ASSERT_EQ(binding.size(), 1u);
    // Without a code step, the bind request has no otp key at all.
    EXPECT_FALSE(binding[0].request.contains("otp"));
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

// Something else presented over the card screen (by the host, or the framework) when the questions
// come refuses their presentation: nothing holds the chain back, and the card screen's next
// appearance asks the card service again and shows the questions.
TEST_F(DeviceBindingTest, QuestionsThatCouldNotBeShownLeaveTheNextAppearanceToStartTheChain) {
    // Delays on fetchTransactions and fetchQna keep the chain waiting, so another screen can be
    // presented before the questions arrive.
    startService("device-unbound,fetchTransactions=delay:1500,fetchQna=delay:4000");
    // Returns while fetchQna is still outstanding.
    const auto screen = presentCardWhileWaitingFor("fetchQna");
    ASSERT_TRUE(screen);
    const auto navigation = app.presentedNavigation();
    const auto other = foundation::make<ui::ViewController>();
    other->setModalPresentationStyle(ui::ModalPresentationStyle::fullScreen);
    // Presented full screen without animation, so it covers the navigation before the questions
    // try to appear.
    navigation->present(other, false);
    settle();
    ASSERT_EQ(navigation->presentedViewController(), other) << "the questions were not shown";
    ASSERT_EQ(service->requestLog().entries("fetchQna").size(), 1u);
    // The count is taken before dismissal, so exactly one new fetchTenantConfig proves the chain
    // restarted.
    const auto asked = service->requestLog().entries("fetchTenantConfig").size();

    other->dismiss(false);
    settle();
    EXPECT_EQ(service->requestLog().entries("fetchTenantConfig").size(), asked + 1) << "the chain starts";
    EXPECT_TRUE(questionsScreen()) << "and shows the questions";
}

TEST_F(DeviceBindingTest, AnEmptyAnswerKeepsTheQuestionsOpen) {
    startService("device-unbound");
    presentCard();
    // An empty second answer must be caught on the device: the test then checks that no bind was
    // sent.
    ASSERT_TRUE(answer({"Green Valley", ""}));
    env.advance(0.2);
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "Please enter answers for all questions");
    env.advance(3);
    EXPECT_TRUE(questionsScreen());
    EXPECT_TRUE(service->requestLog().entries("bindDevice").empty());
}

TEST_F(DeviceBindingTest, ClosingTheQuestionsEndsTheFrameworkWithoutTellingTheHost) {
    startService("device-unbound");
    presentCard();
    const auto questions = questionsScreen();
    ASSERT_TRUE(questions);
    // The close image ends the framework: the navigation goes, the host hears nothing, and the
    // console records the close.
    ASSERT_TRUE(events.tap(questions->closeImageView()));
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_NE(env.consoleText().find("Manually closed"), std::string::npos);
}

TEST_F(DeviceBindingTest, ClosingTheCodePopUpDuringBindingEndsTheFramework) {
    startService("device-unbound-otp");
    const auto screen = presentCard();
    ASSERT_TRUE(answer({"Green Valley", "Pune"}));
    settle();
    ASSERT_TRUE(popup(*screen));
    // Closing the pop-up mid-binding ends the framework before any bind is sent.
    ASSERT_TRUE(events.tap(popup(*screen)->closeBtn.lock()));
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_TRUE(service->requestLog().entries("bindDevice").empty());
}

/// What the cardholder answers to the alert of a refused resend.
struct RefusedResend {
    const char* action;
    // The generateOTP count after the alert: Cancel leaves 2, the first code and the refused
    // resend; Retry adds a third.
    std::size_t codesAsked;
    /// The first code expired with the countdown: after Cancel the cardholder asks for another.
    bool resendsAgain;
};

void PrintTo(const RefusedResend& resend, std::ostream* out) {
    *out << resend.action;
}

class RefusedResendTest : public DeviceBindingTest, public ::testing::WithParamInterface<RefusedResend> {};

TEST_P(RefusedResendTest, KeepsTheCodePopUpAndTheRightCodeStillBinds) {
    startService("device-unbound-otp");
    service->updateState([](auto& state) { state.fixedOtp = "246810"; });
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(answer({"Green Valley", "Pune"}));
    settle();
    const auto shown = popup(*screen);
    ASSERT_TRUE(shown);

    // Only the resend fails, because the first code was issued before this fault was set.
    service->setFault("generateOTP", cardservice::Fault::error(500, "QD9999", "Try again later").once());
    // 181 seconds let the resend countdown run out, which the next assertion checks.
    env.advance(181);
    const auto resend = shown->resendBtn.lock();
    ASSERT_TRUE(resend->isUserInteractionEnabled()) << "the countdown ran out";
    ASSERT_TRUE(events.tap(resend));
    settle();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the refusal is told";
    EXPECT_EQ(alert->title(), "Error");
    EXPECT_EQ(alert->message(), "Try again later");
    ASSERT_TRUE(ui::testing::tapAlertAction(GetParam().action));
    settle();

    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), GetParam().codesAsked);
    ASSERT_TRUE(questionsScreen()) << "the questions stay, and the pop-up with them";
    // The same pop-up instance is still shown after either answer to the alert.
    ASSERT_EQ(popup(*screen), shown);
    EXPECT_TRUE(shown->window()) << "the pop-up is on screen";
    EXPECT_TRUE(app.closings.empty());

    // After Cancel, a second countdown must pass before another resend, which raises the count by
    // one.
    if (GetParam().resendsAgain) {
        env.advance(181);
        ASSERT_TRUE(events.tap(resend)) << "the pop-up offers a resend again after its countdown";
        settle();
        EXPECT_EQ(service->requestLog().entries("generateOTP").size(), GetParam().codesAsked + 1);
    }
    // With the fixed code, every code issued is the same, so it still binds.
    ASSERT_TRUE(enterOTP(*screen, "246810"));
    settle();
    EXPECT_FALSE(questionsScreen());
    EXPECT_EQ(service->state().boundDevices.size(), 1u) << "the device is bound";
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_TRUE(app.presentedNavigation());
}

INSTANTIATE_TEST_SUITE_P(CancelOrRetry, RefusedResendTest,
                         ::testing::Values(RefusedResend{"Cancel", 2, true},
                                           RefusedResend{"Retry", 3, false}),
                         [](const auto& info) { return std::string(info.param.action); });

// If validation never reports the device bound, the flow stops after three secure-link rounds and
// ends the framework.
TEST_F(DeviceBindingTest, ASecureLinkThatKeepsComingBackEndsAfterThreeRounds) {
    startService("device-unbound");
    // Every validation says "not bound", so every round asks for a secure link again.
    service->setFault("validateDevice", cardservice::Fault::withRecord({{"result", false}}));
    presentCard();
    env.advance(3);
    settle();
    EXPECT_EQ(service->requestLog().entries("bitUrl").size(), 3u);
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_NE(env.consoleText().find("Error in generateBitUrl"), std::string::npos);
}

} // namespace

namespace {

/// A binding that ran on the card service but whose reply could not be read, and whether the
/// answers were right (so the device is bound).
struct UnreadBinding {
    // The fault name, applied as the scenario "bindDevice=<fault>".
    const char* fault;
    bool rightAnswers;
};

void PrintTo(const UnreadBinding& binding, std::ostream* out) {
    *out << binding.fault << (binding.rightAnswers ? ", right answers" : ", wrong answers");
}

class UnreadBindingTest : public DeviceBindingTest, public ::testing::WithParamInterface<UnreadBinding> {};

TEST_P(UnreadBindingTest, IsNeverToldAsRefusedAndTheServiceSaysWhetherTheDeviceIsBound) {
    startService("device-unbound");
    // The fault is applied after the start, and presenting is done only once it took.
    ASSERT_TRUE(service->applyScenario(std::string("bindDevice=") + GetParam().fault));
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(answer({GetParam().rightAnswers ? "Green Valley" : "Blue Hills", "Pune"}));
    settle();
    service->clearFaults();
    const auto alert = ui::testing::currentAlert();
    // Either no alert is shown, or it is not the answers refusal.
    EXPECT_FALSE(alert && alert->title() == "Verification failed. Please check your answers and try again")
        << "a reply that could not be read refuses nothing";
    EXPECT_EQ(service->requestLog().entries("bindDevice").size(), 1u) << "sent once";
    EXPECT_EQ(service->requestLog().entries("validateDevice").size(), 3u)
        << "before the secure link, inside it, and after the binding";
    // After an unreadable reply, the follow-up validation decides: a bound device gets its card
    // and transactions, and an unbound one gets the questions again.
    if (GetParam().rightAnswers) {
        EXPECT_EQ(service->state().boundDevices.size(), 1u);
        EXPECT_FALSE(questionsScreen());
        EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111") << "the card of a bound device";
        EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 4);
    } else {
        EXPECT_TRUE(service->state().boundDevices.empty());
        EXPECT_TRUE(questionsScreen()) << "the service asks for the answers again";
        EXPECT_TRUE(textOf(screen->nuv_NumberOnCard()).empty()) << "no card without a binding";
    }
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(WrongKeyOrNotBase64, UnreadBindingTest,
                         ::testing::Values(UnreadBinding{"wrong-key", true},
                                           UnreadBinding{"not-base64", true},
                                           UnreadBinding{"wrong-key", false}),
                         [](const auto& info) {
                             // Names instances by fault and outcome, for example
                             // "WrongKeyNotBound".
                             std::string name =
                                 info.param.fault == std::string("wrong-key") ? "WrongKey" : "NotBase64";
                             return name + (info.param.rightAnswers ? "Bound" : "NotBound");
                         });

} // namespace
