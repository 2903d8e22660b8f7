#include "CardFlowFixture.h"
#include "Quelvarin/card/NuvCDViewControllerTestApi.h"

#include "Quelvarin/service/UnexpectedBodies.h"
#include "Quelvarin/transactions/NuvTransactionListTableViewCell.h"
#include "net/Reachability.h"
#include "ui/app/Application.h"
#include "ui/controllers/AlertAction.h"
#include "ui/controllers/AlertController.h"
#include "ui/lists/TableView.h"
#include "ui/view/Label.h"

namespace {

using namespace cardtest;

constexpr const char* fallback = "Something went wrong. please try again";
/// The local card service's readable refusal.
constexpr const char* refusedText = "The card service refused the request";

/// What the cardholder and the host see after one faulty reply of the chain.
struct ReplyPath {
    const char* scenario;
    /// The alert on screen once the chain has settled ("" for none).
    std::string alertTitle;
    std::optional<std::string> alertMessage;
    std::vector<std::string> actions;
    /// What `onSDKClose` received once the alert has gone (or at once without one).
    std::vector<std::string> closings;
    /// Whether the framework is still on screen at the end.
    bool staysOpen;
};

std::vector<std::string> actionTitles(const ui::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        titles.push_back(action->title().value_or(""));
    }
    return titles;
}

class ReplyPathTest : public CardFlowTest, public ::testing::WithParamInterface<ReplyPath> {};

TEST_P(ReplyPathTest, ShowsWhatTheReplyCallsFor) {
    const auto& path = GetParam();
    startService(path.scenario);
    presentCard();

    const auto alert = ui::testing::currentAlert();
    if (path.alertTitle.empty()) {
        EXPECT_FALSE(alert);
    } else {
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), path.alertTitle);
        EXPECT_EQ(alert->message(), path.alertMessage);
        EXPECT_EQ(actionTitles(*alert), path.actions);
    }
    env.advance(3);
    settle();
    EXPECT_EQ(app.closings, path.closings);
    EXPECT_EQ(static_cast<bool>(app.presentedNavigation()), path.staysOpen);
    EXPECT_EQ(env.consoleText().find("4111111111111111"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    CardChain, ReplyPathTest,
    ::testing::Values(
        ReplyPath{"validateDevice=403:QD2001",
                  "Alert",
                  "The card service refused the request",
                  {"Close"},
                  {},
                  true},
        ReplyPath{"validateDevice=401:QD3001",
                  "Alert",
                  "The card service refused the request",
                  {"Call Support", "Close"},
                  {},
                  true},
        ReplyPath{"cardDetails=401", "", std::nullopt, {}, {"SESSION_EXPIRED"}, false},
        ReplyPath{"cardDetails=403", fallback, std::nullopt, {}, {"SOMETHING_WENTWORNG"}, false},
        ReplyPath{"cardDetails=500",
                  "Error",
                  "The card service could not complete the request",
                  {"Retry", "Cancel"},
                  {},
                  true},
        ReplyPath{"cardDetails=500:empty", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        // A reply that cannot be read takes the path of a 500: nothing is shown from it.
        ReplyPath{"cardDetails=not-base64", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"cardDetails=wrong-key", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"fetchPreferences=200:empty", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"fetchPreferences=403", fallback, std::nullopt, {}, {"SOMETHING_WENTWORNG"}, false},
        ReplyPath{"fetchTenantConfig=404:empty", fallback, std::nullopt, {}, {}, false},
        ReplyPath{"validateDevice=500",
                  "Error",
                  "The card service could not complete the request",
                  {"Retry", "Cancel"},
                  {},
                  true},
        ReplyPath{"device-unbound,fetchQna=500",
                  "Error",
                  "The card service could not complete the request",
                  {"Retry", "Cancel"},
                  {},
                  true},
        ReplyPath{"device-unbound,bitUrl=500", fallback, std::nullopt, {}, {}, false},
        ReplyPath{"fetchTransactions=500", "", std::nullopt, {}, {}, true},
        // A readable refusal, a reply without its result and an unreadable reply of each operation of
        // the chain: nothing is shown from them, and each takes its operation's path of a 500.
        ReplyPath{"fetchTenantConfig=wrong-key", fallback, std::nullopt, {}, {}, false},
        ReplyPath{"fetchTenantConfig=refused", fallback, std::nullopt, {}, {}, false},
        ReplyPath{"fetchTenantConfig=no-result", fallback, std::nullopt, {}, {}, false},
        ReplyPath{"validateDevice=refused", "Error", refusedText, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"validateDevice=wrong-key", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"validateDevice=no-result", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"device-unbound,fetchQna=refused", "Error", refusedText, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"device-unbound,fetchQna=not-base64", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"cardDetails=refused", "Error", refusedText, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"cardDetails=no-result", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"fetchPreferences=refused", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"fetchPreferences=no-result", "Error", fallback, {"Retry", "Cancel"}, {}, true},
        ReplyPath{"fetchTransactions=refused", "", std::nullopt, {}, {}, true},
        ReplyPath{"fetchTransactions=no-result", "", std::nullopt, {}, {}, true}));

/// A reply of the chain that comes after the cardholder closed the card screen.
struct LateReply {
    const char* name;
    const char* operation;
    cardservice::Fault fault;
};

void PrintTo(const LateReply& reply, std::ostream* out) {
    *out << reply.name;
}

class LateReplyTest : public CardFlowTest, public ::testing::WithParamInterface<LateReply> {};

TEST_P(LateReplyTest, ShowsNothingAndTellsTheHostNothingMore) {
    startService();
    auto fault = GetParam().fault;
    service->setFault(GetParam().operation, fault.after(std::chrono::milliseconds(1500)));
    app.launch(env, quelvarin::NuvFlowType::card);
    env.advance(0.5);
    const auto screen = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(screen);
    ASSERT_GT(transport->pending(), 0) << "the reply is still to come";
    // The overlay keeps the cardholder's taps off the screen while a request runs: the host closes it.
    quelvarin::NuvCD::shared()->dismiss();
    env.advance(1);
    ASSERT_FALSE(app.presentedNavigation());
    const auto closings = app.closings;
    ASSERT_TRUE(settle());
    env.advance(3);
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_FALSE(ui::testing::currentAlert()) << "nothing is shown for a screen that is gone";
    EXPECT_EQ(app.closings, closings) << "the host hears nothing more";
}

using cardservice::Fault;

INSTANTIATE_TEST_SUITE_P(
    EachOutcome, LateReplyTest,
    ::testing::Values(LateReply{"ConfirmedCard", "cardDetails", Fault::delayed({})},
                      LateReply{"ConfirmedTransactions", "fetchTransactions", Fault::delayed({})},
                      LateReply{"RefusedTenant", "fetchTenantConfig", Fault::refused()},
                      LateReply{"FailedCard", "cardDetails", Fault::error(500, "QD9", "Later")},
                      LateReply{"UnreadableCard", "cardDetails", Fault::wrongKey()},
                      LateReply{"RefusedTransactions", "fetchTransactions", Fault::refused()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardFlowTest, RetryAfterA500AsksForTheCardAgain) {
    startService("cardDetails=500");
    service->setFault("cardDetails", [] {
        auto fault = cardservice::Fault::error(500, "QD9999", "Try later");
        fault.times = 1;
        return fault;
    }());
    const auto screen = presentCard();
    ASSERT_TRUE(ui::testing::currentAlert());
    ASSERT_TRUE(ui::testing::tapAlertAction("Retry"));
    settle();
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 2u);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

TEST_F(CardFlowTest, QD2001CloseEndsTheFrameworkWithoutTellingTheHost) {
    startService("validateDevice=403:QD2001");
    presentCard();
    ASSERT_TRUE(ui::testing::tapAlertAction("Close"));
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
}

TEST_F(CardFlowTest, CallSupportDialsTheHostsNumberAndKeepsTheCardScreen) {
    startService("validateDevice=403:QD3001");
    quelvarin::NuvCD::shared()->supportContactNumber() = "18001234567";
    presentCard();
    ASSERT_TRUE(ui::testing::tapAlertAction("Call Support"));
    settle();
    EXPECT_EQ(ui::Application::shared().openedURLs(), std::vector<std::string>{"tel://18001234567"});
    EXPECT_TRUE(app.presentedNavigation()) << "the card screen stays";
}

TEST_F(CardFlowTest, CallSupportOnADeviceThatCannotDialSaysSoOnTheConsole) {
    startService("validateDevice=403:QD3001");
    ui::Application::shared().setCanOpenURLHandler([](const std::string&) { return false; });
    presentCard();
    ASSERT_TRUE(ui::testing::tapAlertAction("Call Support"));
    settle();
    EXPECT_NE(env.consoleText().find("check in real device/Support number is not configured"),
              std::string::npos);
    EXPECT_TRUE(ui::Application::shared().openedURLs().empty());
}

TEST_F(CardFlowTest, WithoutNetworkNothingIsSentAndNothingShows) {
    startService();
    net::Reachability::shared().force(false);
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(service->requestLog().size(), 0u);
    EXPECT_NE(env.consoleText().find("No Internet"), std::string::npos);
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(screen->nuv_OuterView()->isHidden());
}

TEST_F(CardFlowTest, RecentTransactionsArrivingLastStillFillTheTable) {
    startService("fetchTransactions=delay:300");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 1u);
    EXPECT_EQ(quelvarin::NuvCDViewControllerTestApi(*screen).transactionsList().size(), 4u)
        << "the first four of ten";
    EXPECT_FALSE(screen->viewAllButton()->isHidden());
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 4);
    const auto row = std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(
        screen->transactionsTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    EXPECT_EQ(textOf(row->beneficiaryNameLbl.lock()), service->state().transactions.entries()[0].description);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

TEST_F(CardFlowTest, NoTransactionsShowTheEmptyLabel) {
    startService("no-transactions");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(quelvarin::NuvCDViewControllerTestApi(*screen).transactionsList().empty());
    EXPECT_FALSE(screen->transactionsEmptyLabel()->isHidden());
    EXPECT_TRUE(screen->viewAllButton()->isHidden());
}

class UnexpectedBodyTest : public CardFlowTest,
                           public ::testing::WithParamInterface<servicetest::UnexpectedBody> {};

TEST_P(UnexpectedBodyTest, TitlesTheFailureAlertWithTheServicesMessage) {
    startService();
    service->setFault("fetchTenantConfig", servicetest::unexpectedStatus(GetParam().body));
    presentCard();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), GetParam().title);
    env.advance(3);
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
}

INSTANTIATE_TEST_SUITE_P(EachBody, UnexpectedBodyTest, ::testing::ValuesIn(servicetest::unexpectedBodies),
                         [](const auto& info) { return std::string(info.param.name); });

// Replies that are whole but leave fields out or null: each is read as what it carries, and takes
// the path of a reply of 200 to its operation.
INSTANTIATE_TEST_SUITE_P(
    Fields, ReplyPathTest,
    ::testing::Values(
        // "fetchPreferences" 200, `{"result": {}}`: held; nothing shows until a control screen opens,
        // where nothing the reply lacks shows a state.
        ReplyPath{"fetchPreferences=empty-result", "", std::nullopt, {}, {}, true},
        // 200 with channels and limits left out (`atm` alone): held as it came.
        ReplyPath{"fetchPreferences=partial-result", "", std::nullopt, {}, {}, true},
        // 200 with every field null: held, none of them known.
        ReplyPath{"fetchPreferences=null-fields", "", std::nullopt, {}, {}, true},
        // "cardDetails" 200 with a card but no `status`: the card shows, its status not known; the
        // preferences follow.
        ReplyPath{"cardDetails=no-status", "", std::nullopt, {}, {}, true},
        // 200 whose record has no card number (`{"result": {}}`, every field null): the card
        // details' own path, the alert for two seconds, then the screen is dismissed.
        ReplyPath{"cardDetails=empty-result", fallback, std::nullopt, {}, {}, false},
        ReplyPath{"cardDetails=null-fields", fallback, std::nullopt, {}, {}, false}));

} // namespace
