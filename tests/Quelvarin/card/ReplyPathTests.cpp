/*
 * Drives the card framework through its screens to one service operation whose reply the local
 * card service is set to spoil, then checks what the cardholder and the host end up with. Each
 * ReplyPath row names a service scenario, the Walk that reaches the operation and the expected
 * outcome. WalkTest::walk takes the route, and ReplyPathTest then compares the alert, the
 * `onSDKClose` closings, whether the framework is still presented, an optional console line and an
 * optional follow-on request. Further suites reuse the walk or start the service themselves for
 * undecryptable replies, Cancel on error alerts, exceptions beside results, flags sent as numbers
 * and replies that arrive after the screen closed. Most tests set a fault, or pass a scenario that
 * sets one, before the card screen is presented, because the chain's requests go out during
 * presentation.
 */
#include "CardFlowFixture.h"
#include "Quelvarin/card/NuvCDViewControllerTestApi.h"
#include "Quelvarin/controls/ManageCardFixture.h"
#include "Quelvarin/controls/TransactionLimitFixture.h"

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

// Generic title used when a reply gives no readable message. Rows use it as the alert title on
// paths that show the alert for two seconds and then close, and as the message under "Error" when
// a 500 carries no body (the "cardDetails=500:empty" row).
constexpr const char* fallback = "Something went wrong. please try again";
/// The local card service's readable refusal.
constexpr const char* refusedText = "The card service refused the request";
/// The local card service's message of a forced status.
constexpr const char* forcedText = "The card service could not complete the request";
/// The client's error text for a 200 without a body.
constexpr const char* emptyBodyText = "Response could not be serialized, input data was nil or zero length.";
// Alert title expected when setPin's status reads as false; the PinNotSetAsZero row sends
// `{"result":{"status":0}}` to reach it.
constexpr const char* pinNotSetText =
    "Your PIN could not be set. Please check the date of birth and the code, and try again";
// Alert title expected when a setPin reply of 200 gives no status that can be read as a flag: no
// result, no status, status as text, or a body that cannot be decrypted. In each of those rows the
// framework stays open and the form empties.
constexpr const char* pinMayBeSetText =
    "Your PIN may have been set, but this could not be confirmed. Please check before setting it again";

/// How the cardholder reaches the operation whose reply is faulty.
enum class Walk {
    /// The card screen comes into view: the chain and the recent transactions.
    chain,
    /// The questions answered right ("device-unbound").
    binding,
    /// The questions answered right and the code typed ("device-unbound-otp").
    bindingWithCode,
    /// The eye, whose first step asks for a code.
    reveal,
    /// Manage Card: ATM switched off, the device owner confirms.
    channel,
    /// Manage Card: the temporary block, its alert's proceed, the device owner.
    temporaryBlock,
    /// Manage Card: the date of birth, a new PIN twice and the code.
    setPin,
    /// Transaction Limits: ATM's first quick amount saved.
    dailyLimit,
};

/// What the cardholder and the host see after one faulty reply.
struct ReplyPath {
    // Scenario text handed to the local card service through the walk: optional tags such as
    // "device-unbound", then "operation=case" entries separated by commas. PrintTo prints it as
    // the first part of the row's name.
    const char* scenario;
    /// The alert on screen once the walk has settled ("" for none).
    std::string alertTitle;
    // Compared with the alert's message only when `alertTitle` is not empty; std::nullopt means
    // the alert must have no message at all.
    std::optional<std::string> alertMessage;
    // Button titles in on-screen order, as actionTitles collects them; an empty vector expects an
    // alert with no buttons.
    std::vector<std::string> actions;
    /// What `onSDKClose` received once the alert has gone (or at once without one).
    std::vector<std::string> closings;
    /// Whether the framework is still on screen at the end.
    bool staysOpen;
    /// The path the row expects: the operation's reply, its case, and what follows.
    const char* path = "";
    // Defaults to `chain`, so rows that stop after `path` only present the card screen, and the
    // faulty reply must come from the chain itself.
    Walk walk = Walk::chain;
    /// A console line the path prints ("" when none is checked).
    std::string console = {};
    /// An operation the path goes on to (none checked when null).
    const char* asks = nullptr;
};

// GoogleTest calls this to print a parameter in failure output. The scenario alone does not
// identify a row, because "setPreferences=500" appears in both the ManageCard and the Limits
// suites, so the path text is printed beside it.
void PrintTo(const ReplyPath& row, std::ostream* out) {
    *out << row.scenario << " (" << row.path << ")";
}

// Reads the alert's actions in order. An action without a title counts as "", so the result has
// one entry per action and a button with no title still makes the comparison fail.
std::vector<std::string> actionTitles(const ui::AlertController& alert) {
    std::vector<std::string> titles;
    for (const auto& action : alert.actions()) {
        titles.push_back(action->title().value_or(""));
    }
    return titles;
}

/// The cardholder's walks to each operation, through every screen that sends one.
class WalkTest : public managecardtest::ManageCardTest, public limitstest::TransactionLimitFlowTest {
protected:
    /// Takes `route` in `scenario`, up to the reply.
    void walk(Walk route, std::string_view scenario) {
        using namespace managecardtest;
        // Every case ends with `return`. An ASSERT_* failure inside this void helper leaves only
        // walk, not the test, so each caller checks HasFatalFailure before reading the screen.
        switch (route) {
        // The whole chain of requests runs inside presentCard, so a fault on any chain operation
        // has already been met when this case returns.
        case Walk::chain:
            startService(scenario);
            presentCard();
            return;
        // Both binding routes give the fixed answers to the questions, and `settle` lets
        // bindDevice's reply arrive and be acted on before any alert is read.
        case Walk::binding:
        case Walk::bindingWithCode: {
            startService(scenario);
            const auto card = presentCard();
            ASSERT_TRUE(card && answer({"Green Valley", "Pune"}));
            settle();
            // A code is typed only when the popup actually came up. It is the latest one the
            // service has issued (`outstandingOtps.back()`), so the code matches what the service
            // expects and only the faulty reply decides the outcome.
            if (route == Walk::bindingWithCode && popup(*card)) {
                ASSERT_TRUE(enterOTP(*card, service->state().outstandingOtps.back()));
                settle();
            }
            return;
        }
        // Tapping the eye starts the reveal, whose first step asks generateOTP for a code;
        // `settle` lets that reply, faulty or not, reach the screen.
        case Walk::reveal: {
            startService(scenario);
            const auto card = presentCard();
            ASSERT_TRUE(card && events.tap(card->nuv_SecurityViewButton()));
            settle();
            return;
        }
        // The settings section is expanded and a successful device-owner outcome is queued before
        // the flip, so that outcome is already waiting when the flip asks for the owner's
        // confirmation and the request goes out with no prompt left open.
        case Walk::channel:
            ASSERT_TRUE(openManageCard(scenario));
            ASSERT_TRUE(ManageCardTest::tapHeader(settingsSection));
            env.authenticator().queue(Outcome::succeeded());
            ASSERT_TRUE(flip(settingsSection, 0));
            return;
        // The block's flip raises an alert. The authenticator outcome is queued before
        // `answerAlert(true)` chooses proceed, so the owner check that follows succeeds and the
        // block request is sent.
        case Walk::temporaryBlock:
            ASSERT_TRUE(openManageCard(scenario));
            ASSERT_TRUE(ManageCardTest::tapHeader(blockSection) && flip(blockSection, 0));
            env.authenticator().queue(Outcome::succeeded());
            ASSERT_TRUE(answerAlert(true));
            return;
        // The host's date of birth is written into the NuvCD parameters under "dob" before the
        // section opens, and the same PIN is typed in both rows so the form passes its own checks.
        // The device-owner outcome is queued before the code step, and a code is entered only when
        // the screen shows an OTP view.
        case Walk::setPin:
            ASSERT_TRUE(openManageCard(scenario));
            (*quelvarin::NuvCD::shared()->nuvCDParams())["dob"] = hostDateOfBirth;
            ASSERT_TRUE(ManageCardTest::tapHeader(setPinSection) && pickDateOfBirth(birthday));
            ASSERT_TRUE(typePin(pinRow, "4321") && typePin(confirmationRow, "4321"));
            ASSERT_TRUE(events.tap(setPinButton()));
            settle();
            env.authenticator().queue(Outcome::succeeded());
            if (ManageCardTest::screen->otpView()) {
                ASSERT_TRUE(enterSentCode());
            }
            return;
        // The ATM section is found by its title rather than by a fixed index. Its form takes the
        // first quick amount and saves it, which sends setPreferences; `settle` lets the reply
        // arrive.
        case Walk::dailyLimit: {
            ASSERT_TRUE(openLimits(scenario));
            const int atm = sectionOf("ATM");
            ASSERT_TRUE(openForm(atm) && tapQuickAmount(atm, 0) && tapSave(atm));
            settle();
            return;
        }
        }
    }
};

// The test fixture for every ReplyPath suite: WalkTest supplies the routes, and the parameter
// supplies the scenario and the expected outcome.
class ReplyPathTest : public WalkTest, public ::testing::WithParamInterface<ReplyPath> {};

// Reads the state twice. The alert is checked right after the walk, while two-second alerts are
// still up; closings, presentation and the console are checked after the clock moves on.
TEST_P(ReplyPathTest, ShowsWhatTheReplyCallsFor) {
    const auto& path = GetParam();
    walk(path.walk, path.scenario);
    // Needed because an ASSERT_* inside walk returns only from walk; without this check the
    // expectations below would run against a half-walked screen.
    if (HasFatalFailure()) {
        return;
    }

    const auto alert = ui::testing::currentAlert();
    if (path.alertTitle.empty()) {
        // When no alert is expected but one came, its title goes into the failure output so the
        // unexpected path can be named.
        EXPECT_FALSE(alert) << (alert ? alert->title().value_or("") : "");
    } else {
        // ASSERT stops the test here so the alert is never dereferenced when it is absent.
        ASSERT_TRUE(alert);
        EXPECT_EQ(alert->title(), path.alertTitle);
        EXPECT_EQ(alert->message(), path.alertMessage);
        EXPECT_EQ(actionTitles(*alert), path.actions);
    }
    // Moves the environment clock by 3, past the two seconds that the row texts give the fallback
    // alerts, then settles so whatever those timers started (dismissal, a call to the host) has
    // finished.
    env.advance(3);
    settle();
    // Compared as an ordered vector. An empty `closings` means the host must not have been told
    // anything, even on paths that close the framework.
    EXPECT_EQ(app.closings, path.closings);
    // The presented navigation is turned into a bool: present means the framework is still on
    // screen.
    EXPECT_EQ(static_cast<bool>(app.presentedNavigation()), path.staysOpen);
    if (!path.console.empty()) {
        // The expected text only needs to appear somewhere in the console; the text goes into the
        // failure output so a missing line is named.
        EXPECT_NE(env.consoleText().find(path.console), std::string::npos) << path.console;
    }
    if (path.asks) {
        // Proves that the path went on to the named operation by finding at least one logged
        // request for it.
        EXPECT_FALSE(service->requestLog().entries(path.asks).empty()) << path.asks;
    }
    // Holds for every row: the card's full number must never reach the console, whatever the reply
    // did.
    EXPECT_EQ(env.consoleText().find("4111111111111111"), std::string::npos);
}

// Buttons shared by every "Error" alert that offers a retry.
const std::vector<std::string> retryCancel{"Retry", "Cancel"};

// Faults met while the card screen loads: tenant configuration, device validation, secure link,
// questions, card details, preferences and recent transactions. Status faults take the form
// "op=status", with ":code" or ":empty" after it; the other cases are refused, wrong-key,
// not-base64, no-result and null-exception. For example, "cardDetails=401" expects no alert,
// closings {"SESSION_EXPIRED"} and the framework gone, while "cardDetails=500" keeps the framework
// open under Error with Retry and Cancel. The "device-unbound" tag makes the chain reach bitUrl
// and the questions.
INSTANTIATE_TEST_SUITE_P(
    CardChain, ReplyPathTest,
    ::testing::Values(
        ReplyPath{"validateDevice=403:QD2001",
                  "Alert",
                  "The card service refused the request",
                  {"Close"},
                  {},
                  true,
                  "validation reply: 403 QD2001 → the Alert with its message and Close"},
        ReplyPath{"validateDevice=401:QD3001",
                  "Alert",
                  "The card service refused the request",
                  {"Call Support", "Close"},
                  {},
                  true,
                  "validation reply: 401 QD3001 → the Alert with Call Support and Close"},
        ReplyPath{"cardDetails=401",
                  "",
                  std::nullopt,
                  {},
                  {"SESSION_EXPIRED"},
                  false,
                  "card details: 401 → session end"},
        ReplyPath{"cardDetails=403",
                  fallback,
                  std::nullopt,
                  {},
                  {"SOMETHING_WENTWORNG"},
                  false,
                  "card details: 403 → refusal end"},
        ReplyPath{"cardDetails=500",
                  "Error",
                  "The card service could not complete the request",
                  {"Retry", "Cancel"},
                  {},
                  true,
                  "card details: 500 → Error with its message, Retry, Cancel"},
        ReplyPath{"cardDetails=500:empty",
                  "Error",
                  fallback,
                  {"Retry", "Cancel"},
                  {},
                  true,
                  "card details: 500 without a body → Error with the fallback, Retry, Cancel"},
        ReplyPath{"cardDetails=not-base64",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "card details: unreadable → the fallback for 2 seconds, close"},
        ReplyPath{"cardDetails=wrong-key",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "card details: unreadable → the fallback for 2 seconds, close"},
        ReplyPath{"fetchPreferences=200:empty",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "preferences: 200 without a body → console line, the fallback for 2 seconds, close",
                  Walk::chain,
                  std::string("Error in fetchPreferenceRequest ") + emptyBodyText},
        ReplyPath{"fetchPreferences=403",
                  fallback,
                  std::nullopt,
                  {},
                  {"SOMETHING_WENTWORNG"},
                  false,
                  "preferences: 403 → refusal end"},
        ReplyPath{"fetchTenantConfig=404:empty",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "tenant reply: another status → console line, the fallback for 2 seconds, close",
                  Walk::chain,
                  std::string("Error in fetchTenantConfig ") + emptyBodyText},
        ReplyPath{"validateDevice=500",
                  "Error",
                  "The card service could not complete the request",
                  {"Retry", "Cancel"},
                  {},
                  true,
                  "validation reply: 500 → Error, Retry, Cancel"},
        ReplyPath{"device-unbound,fetchQna=500",
                  "Error",
                  "The card service could not complete the request",
                  {"Retry", "Cancel"},
                  {},
                  true,
                  "questions: 500 → Error, Retry, Cancel"},
        ReplyPath{"device-unbound,bitUrl=500",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "secure link: 500 → console line, the fallback for 2 seconds, close"},
        ReplyPath{"fetchTransactions=500",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "recent transactions: 500 → console line, the rows stay",
                  Walk::chain,
                  "Error in fetchTransaction - Error in fetchTransaction"},
        // Each reply of the chain that shows nothing false takes its operation's own path for what
        // it carries.
        ReplyPath{"fetchTenantConfig=wrong-key",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "tenant reply: unreadable → configuration kept, goes on",
                  Walk::chain,
                  "Teneant Responsenil",
                  "cardDetails"},
        ReplyPath{"fetchTenantConfig=refused",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "tenant reply: refused → configuration kept, goes on",
                  Walk::chain,
                  "Teneant Response{",
                  "cardDetails"},
        ReplyPath{"fetchTenantConfig=no-result",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "tenant reply: without its list → configuration kept, goes on",
                  Walk::chain,
                  "Teneant Response{}",
                  "cardDetails"},
        ReplyPath{"fetchTenantConfig=500",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "tenant reply: any status but 200 → console line, the body's message, close",
                  Walk::chain,
                  "Error in fetchTenantConfig Error in fetchTenantConfig"},
        ReplyPath{"fetchTenantConfig=401",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "tenant reply: 401 is another status → the body's message, close, the host not told"},
        ReplyPath{"validateDevice=refused",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "validation reply: refused → secure link, until its rounds run out",
                  Walk::chain,
                  "Error in generateBitUrl",
                  "bitUrl"},
        ReplyPath{"validateDevice=wrong-key",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "validation reply: unreadable → secure link, until its rounds run out",
                  Walk::chain,
                  "Error in generateBitUrl",
                  "bitUrl"},
        ReplyPath{"validateDevice=no-result",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "validation reply: without its result → secure link, until its rounds run out",
                  Walk::chain,
                  "Error in generateBitUrl",
                  "bitUrl"},
        ReplyPath{"validateDevice=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "validation reply: bound beside an exception of nulls → the card",
                  Walk::chain,
                  "",
                  "cardDetails"},
        ReplyPath{"validateDevice=404",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "validation reply: another status → console line, the body's message, close",
                  Walk::chain,
                  "Error in validateBindingDevice Error in validateBindingDevice"},
        ReplyPath{"device-unbound,bitUrl=refused",
                  refusedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "secure link: refused → console line, its exception's message, close",
                  Walk::chain,
                  "Error in generateBitUrl Error in generateBitUrl"},
        ReplyPath{"device-unbound,bitUrl=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "secure link: a key beside an exception of nulls → taken, on to the questions",
                  Walk::chain,
                  "",
                  "fetchQna"},
        ReplyPath{"device-unbound,fetchQna=refused",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "questions: refused → console line, nothing else",
                  Walk::chain,
                  "Error in fetchQuestion - Questions are empty"},
        ReplyPath{"device-unbound,fetchQna=not-base64",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "questions: unreadable → console line, nothing else",
                  Walk::chain,
                  "Error in fetchQuestion - Questions are empty"},
        ReplyPath{"device-unbound,no-questions",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "questions: none → console line, nothing else",
                  Walk::chain,
                  "Error in fetchQuestion - Questions are empty"},
        ReplyPath{"device-unbound,fetchQna=404",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "questions: another status → console line, the body's message, close",
                  Walk::chain,
                  "Error in fetchQuestion Error in fetchQuestion"},
        ReplyPath{"cardDetails=refused",
                  refusedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "card details: refused → the service's message for 2 seconds, close"},
        ReplyPath{"cardDetails=no-result",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "card details: no card → the fallback for 2 seconds, close"},
        ReplyPath{"cardDetails=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "card details: the card beside an exception of nulls → the card, then the preferences",
                  Walk::chain,
                  "",
                  "fetchPreferences"},
        ReplyPath{"cardDetails=404",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "card details: another status → console line, the body's message, close",
                  Walk::chain,
                  "Error in getCards Error in getCards"},
        ReplyPath{"fetchPreferences=refused",
                  "Error",
                  refusedText,
                  retryCancel,
                  {},
                  true,
                  "preferences: refused → console line, held copy kept, the service's message, Retry",
                  Walk::chain,
                  "Fetch preference response>{"},
        ReplyPath{"fetchPreferences=no-result",
                  "Error",
                  fallback,
                  retryCancel,
                  {},
                  true,
                  "preferences: without its result → console line, held copy kept, Retry",
                  Walk::chain,
                  "Fetch preference response>{}"},
        ReplyPath{"fetchPreferences=wrong-key",
                  "Error",
                  fallback,
                  retryCancel,
                  {},
                  true,
                  "preferences: unreadable → console line, held copy kept, Retry",
                  Walk::chain,
                  "Fetch preference response>nil"},
        ReplyPath{"fetchPreferences=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "preferences: beside an exception of nulls → held",
                  Walk::chain,
                  "Fetch preference response>{"},
        ReplyPath{
            "fetchTransactions=refused",
            "",
            std::nullopt,
            {},
            {},
            true,
            "recent transactions: refused in a record that reads no exception → unreadable, the rows stay",
            Walk::chain,
            "Error in fetchTransaction - the reply could not be read"},
        ReplyPath{"fetchTransactions=no-result",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "recent transactions: without its result → console line, the rows stay",
                  Walk::chain,
                  "Error in fetchTransaction - the reply could not be read"},
        ReplyPath{"fetchTransactions=wrong-key",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "recent transactions: unreadable → console line, the rows stay",
                  Walk::chain,
                  "Error in fetchTransaction - the reply could not be read"}));

// Faults met once the questions are answered (bindDevice) or, with "device-unbound-otp", once the
// code is typed and generateOTP replies. A 500 keeps the framework open under Error with Retry and
// Cancel. A 403 or any other status closes the framework without telling the host, while a 401 on
// the code ends the session with "SESSION_EXPIRED".
INSTANTIATE_TEST_SUITE_P(
    Binding, ReplyPathTest,
    ::testing::Values(
        ReplyPath{"device-unbound,bindDevice=refused",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "binding: refused → console line with the reply, the questions stay",
                  Walk::binding,
                  "Error in bindDevice after 200 ... {"},
        ReplyPath{"device-unbound,bindDevice=no-result",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "binding: without its result → console line, asks whether the device is bound",
                  Walk::binding,
                  "Error in bindDevice after 200 ... {}"},
        ReplyPath{"device-unbound,bindDevice=wrong-key",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "binding: unreadable → console line, asks whether the device is bound, the card",
                  Walk::binding,
                  "Error in bindDevice after 200 ... nil",
                  "cardDetails"},
        ReplyPath{"device-unbound,bindDevice=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "binding: bound (its record has no error record) → the card",
                  Walk::binding,
                  "",
                  "cardDetails"},
        ReplyPath{"device-unbound,bindDevice=500",
                  "Error",
                  forcedText,
                  retryCancel,
                  {},
                  true,
                  "binding: 500 → Error, Retry, Cancel",
                  Walk::binding},
        ReplyPath{"device-unbound,bindDevice=403",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "binding: 403 → its message for 2 seconds, close, the host not told",
                  Walk::binding},
        ReplyPath{"device-unbound,bindDevice=404",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "binding: another status → console line, its message, close",
                  Walk::binding,
                  "Error in bindDevice Error in bindDevice"},
        ReplyPath{"device-unbound-otp,generateOTP=refused",
                  "Error",
                  refusedText,
                  retryCancel,
                  {},
                  true,
                  "binding's code: refused → Error over the questions, Retry, Cancel",
                  Walk::bindingWithCode},
        ReplyPath{"device-unbound-otp,generateOTP=drop",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "binding's code: no reply → console line, the fallback for 2 seconds, close",
                  Walk::bindingWithCode,
                  "Error in sendOTPApiCall The network connection was lost."},
        ReplyPath{"device-unbound-otp,generateOTP=401",
                  "",
                  std::nullopt,
                  {},
                  {"SESSION_EXPIRED"},
                  false,
                  "binding's code: 401 → session end",
                  Walk::bindingWithCode}));

// Faults on the eye's first step, generateOTP. Refused and unreadable replies both show Error with
// Retry and Cancel. For any status other than 500, 403 and 401, the fallback is shown even though
// the body carries a message. A 403 ends with "SOMETHING_WENTWORNG" sent to the host.
INSTANTIATE_TEST_SUITE_P(
    Reveal, ReplyPathTest,
    ::testing::Values(
        ReplyPath{"generateOTP=refused",
                  "Error",
                  refusedText,
                  retryCancel,
                  {},
                  true,
                  "reveal's code: refused → console line, Error, Retry, Cancel",
                  Walk::reveal,
                  "Generate otp failed"},
        ReplyPath{"generateOTP=wrong-key",
                  "Error",
                  fallback,
                  retryCancel,
                  {},
                  true,
                  "reveal's code: unreadable → console line, Error, Retry, Cancel",
                  Walk::reveal,
                  "Generate otp failed"},
        ReplyPath{"generateOTP=500",
                  "Error",
                  forcedText,
                  retryCancel,
                  {},
                  true,
                  "reveal's code: 500 → Error, Retry, Cancel",
                  Walk::reveal},
        ReplyPath{"generateOTP=drop",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "reveal's code: no reply → console line, the fallback for 2 seconds, close",
                  Walk::reveal,
                  "Error in sendOTPApiCall The network connection was lost."},
        ReplyPath{"generateOTP=404",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "reveal's code: another status → console line, the fallback (never the body), close",
                  Walk::reveal,
                  "Error in sendOTPApiCall Error in sendOTPApiCall"},
        ReplyPath{"generateOTP=403",
                  fallback,
                  std::nullopt,
                  {},
                  {"SOMETHING_WENTWORNG"},
                  false,
                  "reveal's code: 403 → refusal end",
                  Walk::reveal}));

// Faults on the Manage Card operations: setPreferences through the channel switch, block through
// the temporary block, and setPin through the PIN form. A "block=null-exception" row expects no
// alert and the framework kept, because the body of a 200 for the block is not read. Among the
// setPin rows, refused keeps the form with the service's own message, while replies without a
// readable status show the may-have-been-set message.
INSTANTIATE_TEST_SUITE_P(
    ManageCard, ReplyPathTest,
    ::testing::Values(
        ReplyPath{"setPreferences=500",
                  "Error",
                  forcedText,
                  retryCancel,
                  {},
                  true,
                  "channel: 500 → Error, Retry, Cancel",
                  Walk::channel},
        ReplyPath{"setPreferences=404",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "channel: another status → console line, the body's message, close",
                  Walk::channel,
                  "Error in updatePreferenceRequest Error in updatePreferenceRequest"},
        ReplyPath{"setPreferences=401",
                  "",
                  std::nullopt,
                  {},
                  {"SESSION_EXPIRED"},
                  false,
                  "channel: 401 → session end",
                  Walk::channel},
        ReplyPath{"block=200:empty",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "block: 200 without a body → console line, the fallback for 2 seconds, close",
                  Walk::temporaryBlock,
                  std::string("Error in lockUnlockDynamicRequest ") + emptyBodyText},
        ReplyPath{"block=500",
                  "Error",
                  forcedText,
                  retryCancel,
                  {},
                  true,
                  "block: 500 → Error, Retry, Cancel",
                  Walk::temporaryBlock},
        ReplyPath{"block=403",
                  fallback,
                  std::nullopt,
                  {},
                  {"SOMETHING_WENTWORNG"},
                  false,
                  "block: 403 → refusal end",
                  Walk::temporaryBlock},
        ReplyPath{"block=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "block: a 200 with a body → confirmed, its body not read",
                  Walk::temporaryBlock},
        ReplyPath{"setPin=refused",
                  refusedText,
                  std::nullopt,
                  {},
                  {},
                  true,
                  "set PIN: refused → console line, the service's message for 2 seconds, the form kept",
                  Walk::setPin,
                  "Code == 200, but status as false while set pin"},
        ReplyPath{
            "setPin=no-result",
            pinMayBeSetText,
            std::nullopt,
            {},
            {},
            true,
            "set PIN: without its result → console line, may have been set for 2 seconds, the form empties",
            Walk::setPin,
            "Code == 200, but status as false while set pin"},
        ReplyPath{"setPin=no-status",
                  pinMayBeSetText,
                  std::nullopt,
                  {},
                  {},
                  true,
                  "set PIN: a result without its status → console line, may have been set, the form empties",
                  Walk::setPin,
                  "Code == 200, but status as false while set pin"},
        ReplyPath{"setPin=status-as-text",
                  pinMayBeSetText,
                  std::nullopt,
                  {},
                  {},
                  true,
                  "set PIN: a status as text → console line, may have been set, the form empties",
                  Walk::setPin,
                  "Code == 200, but status as false while set pin"},
        ReplyPath{"setPin=wrong-key",
                  pinMayBeSetText,
                  std::nullopt,
                  {},
                  {},
                  true,
                  "set PIN: unreadable → console line, may have been set for 2 seconds, the form empties",
                  Walk::setPin,
                  "Code == 200, but status as false while set pin"},
        ReplyPath{"setPin=200:empty",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "set PIN: 200 without a body → console line, the fallback for 2 seconds, close",
                  Walk::setPin,
                  std::string("Error in setPinAPICall ") + emptyBodyText},
        ReplyPath{"setPin=null-exception",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "set PIN: set, beside an exception of nulls → the PIN alert",
                  Walk::setPin},
        ReplyPath{"setPin=500",
                  "Error",
                  forcedText,
                  retryCancel,
                  {},
                  true,
                  "set PIN: 500 → Error, Retry, Cancel",
                  Walk::setPin}));

// Faults on saving ATM's daily limit, which sends setPreferences, so the scenarios repeat the
// ManageCard channel rows under another walk. The console line names setLimitPreferenceRequest
// instead of updatePreferenceRequest.
INSTANTIATE_TEST_SUITE_P(
    Limits, ReplyPathTest,
    ::testing::Values(
        ReplyPath{"setPreferences=200:empty",
                  fallback,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "daily limit: 200 without a body → console line, the fallback for 2 seconds, close",
                  Walk::dailyLimit,
                  std::string("Error in setLimitPreferenceRequest ") + emptyBodyText},
        ReplyPath{"setPreferences=500",
                  "Error",
                  forcedText,
                  retryCancel,
                  {},
                  true,
                  "daily limit: 500 → Error, Retry, Cancel",
                  Walk::dailyLimit},
        ReplyPath{"setPreferences=403",
                  fallback,
                  std::nullopt,
                  {},
                  {"SOMETHING_WENTWORNG"},
                  false,
                  "daily limit: 403 → refusal end",
                  Walk::dailyLimit},
        ReplyPath{"setPreferences=404",
                  forcedText,
                  std::nullopt,
                  {},
                  {},
                  false,
                  "daily limit: another status → console line, the body's message, close",
                  Walk::dailyLimit,
                  "Error in setLimitPreferenceRequest Error in setLimitPreferenceRequest"}));

/// The tenant configuration asked again on the return from a confirmed block, with a reply that
/// says nothing of it.
class TenantRefreshTest : public managecardtest::ManageCardTest,
                          public ::testing::WithParamInterface<const char*> {};

// Takes the Manage Card route with good replies, requests a temporary block, and only then spoils
// the tenant configuration, so the first read defined the card settings and only the refresh on
// return meets the fault. The test then checks that the chain carried on and that the settings
// read first are still used.
TEST_P(TenantRefreshTest, KeepsTheConfigurationReadLastAndGoesOn) {
    using namespace managecardtest;
    ASSERT_TRUE(openManageCard());
    // The three sections come from the first, good tenant configuration, and the last check of the
    // test compares against this count.
    ASSERT_EQ(screen->cardSections().size(), 3u) << "set PIN, block and the tenant's card settings";
    ASSERT_TRUE(requestTemporaryBlock());
    // Applied after the block request on purpose; applied earlier, it would spoil the first read
    // and the Manage Card screen would have nothing to keep.
    ASSERT_TRUE(service->applyScenario(std::string("fetchTenantConfig=") + GetParam()));
    ASSERT_TRUE(answerAlert(true)) << "the success alert leads back to the card screen";
    env.advance(3);
    settle();

    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_TRUE(app.presentedNavigation()) << "the framework stays";
    // Two cardDetails requests: one from the first presentation and one from the return after the
    // block, which proves the chain went past the faulty tenant reply.
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), 2u) << "the chain goes on";
    const auto card = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(card);
    EXPECT_FALSE(card->nuv_cardLockView()->isHidden()) << "the card the service sent is locked";
    // Faults are cleared before the Manage Card screen is reopened, so its own requests are read
    // normally and only the kept configuration decides the section count.
    service->clearFaults();
    ASSERT_TRUE(events.tap(card->nuv_control_card_view()));
    settle();
    screen = app.presentedScreen<quelvarin::ManageCardViewController>();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->cardSections().size(), 3u) << "the card settings the tenant named last stay";
}

// GoogleTest parameter names may hold only letters, digits and underscores, so every other
// character becomes '_': "200:empty" becomes "200_empty" and "wrong-key" becomes "wrong_key". The
// cast to unsigned char keeps std::isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(SaysNothing, TenantRefreshTest,
                         ::testing::Values("wrong-key", "refused", "no-result", "200:empty"),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : std::string(info.param)) {
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

/// A reply that cannot be decrypted, and the walk to it.
class UndecryptedReplyTest : public ReplyPathTest {};

// The decryption error must appear exactly once. `find` and `rfind` return the first and the last
// position of the line, so they are equal only for a single occurrence. The ASSERT_NE before them
// is needed because two npos results would also be equal.
TEST_P(UndecryptedReplyTest, SaysSoOnceOnTheConsole) {
    walk(GetParam().walk, GetParam().scenario);
    ASSERT_FALSE(HasFatalFailure());
    const auto console = env.consoleText();
    const std::string line = "Error: The data could not be decrypted.";
    ASSERT_NE(console.find(line), std::string::npos);
    EXPECT_EQ(console.find(line), console.rfind(line)) << "one reply, one line";
}

// Only the scenario and the walk of these rows are used; the other fields are there to satisfy
// ReplyPath's order.
INSTANTIATE_TEST_SUITE_P(
    TenantAndBinding, UndecryptedReplyTest,
    ::testing::Values(ReplyPath{"fetchTenantConfig=wrong-key",
                                "",
                                std::nullopt,
                                {},
                                {},
                                true,
                                "tenant reply: unreadable → configuration kept, goes on"},
                      ReplyPath{"device-unbound,bindDevice=wrong-key",
                                "",
                                std::nullopt,
                                {},
                                {},
                                true,
                                "binding: unreadable → console line, asks whether the device is bound",
                                Walk::binding}));

/// Cancel on an operation's error alert: the row's `staysOpen` says whether the framework is still
/// there once Cancel has run.
class ErrorAlertCancelTest : public ReplyPathTest {};

// Taps Cancel on the "Error" alert, then settles, moves the clock by 3 and settles again so any
// delayed dismissal has run. Only the row's `staysOpen` decides the expected presentation, and the
// host must receive no closings whichever way it goes.
TEST_P(ErrorAlertCancelTest, ClosesOrLetsGoAsItsRowSays) {
    walk(GetParam().walk, GetParam().scenario);
    ASSERT_FALSE(HasFatalFailure());
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert && alert->title() == "Error");
    ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
    settle();
    env.advance(3);
    settle();
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_EQ(static_cast<bool>(app.presentedNavigation()), GetParam().staysOpen);
    EXPECT_TRUE(app.closings.empty()) << "the host is not told";
}

// Cancel closes the framework when it comes after a 500 from validation, questions or binding. It
// leaves the framework open after a 500 from card details, preferences, the reveal's code or
// setPin. The alert fields of these rows are left empty because this test reads only the scenario,
// the walk and `staysOpen`.
INSTANTIATE_TEST_SUITE_P(
    EachRow, ErrorAlertCancelTest,
    ::testing::Values(
        ReplyPath{"validateDevice=500", "", std::nullopt, {}, {}, false, "validation: Cancel closes"},
        ReplyPath{"device-unbound,fetchQna=500", "", std::nullopt, {}, {}, false, "questions: Cancel closes"},
        ReplyPath{"device-unbound,bindDevice=500",
                  "",
                  std::nullopt,
                  {},
                  {},
                  false,
                  "binding: Cancel closes",
                  Walk::binding},
        ReplyPath{"cardDetails=500", "", std::nullopt, {}, {}, true, "card details: Cancel lets go"},
        ReplyPath{"fetchPreferences=500", "", std::nullopt, {}, {}, true, "preferences: Cancel lets go"},
        ReplyPath{"generateOTP=500",
                  "",
                  std::nullopt,
                  {},
                  {},
                  true,
                  "reveal's code: Cancel ends the reveal",
                  Walk::reveal},
        ReplyPath{
            "setPin=500", "", std::nullopt, {}, {}, true, "set PIN: Cancel empties the form", Walk::setPin}));

/// A card whose reply carries an exception of nulls beside everything it reads.
TEST_F(CardFlowTest, ACardBesideAnExceptionOfNullsShowsAsAnyCard) {
    // "card-locked" makes the card that the service sends a locked one, so the lock view shows
    // that the status was read even though the reply also carries an exception whose fields are
    // null.
    startService("card-locked,cardDetails=null-exception");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(ui::testing::currentAlert());
    // The masked form keeps the first four and the last four digits of 4111111111111111 and shows
    // XXXX for the middle groups.
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    EXPECT_EQ(textOf(screen->nuv_CardName()), service->state().card.nameOnCard);
    EXPECT_FALSE(screen->nuv_cardLockView()->isHidden()) << "its status read as any card's";
    EXPECT_FALSE(screen->nuv_OuterView()->isHidden());
}

// The fault is used once, so only the first validateDevice answers with result and status both
// false, and every later request gets a normal reply.
TEST_F(CardFlowTest, AValidationThatSaysFalseTwiceIsANotBoundDevice) {
    startService();
    service->setFault("validateDevice",
                      cardservice::Fault::withRecord({{"result", false}, {"status", false}}).once());
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(ui::testing::currentAlert());
    // Worked trace: tenant, then the first validation (false), which sends the chain to bitUrl for
    // a secure link; the chain then starts again with tenant and validation, which now succeeds,
    // and goes on to cardDetails and fetchPreferences.
    EXPECT_EQ(chain(),
              (std::vector<std::string>{"fetchTenantConfig", "validateDevice", "bitUrl", "fetchTenantConfig",
                                        "validateDevice", "cardDetails", "fetchPreferences"}));
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

// An "exception" that is a plain string sits beside an otherwise complete transactions reply; the
// table still shows four rows, and the view-all button still shows.
TEST_F(CardFlowTest, RecentTransactionsBesideAnExceptionTextNoOneReadsShow) {
    startService();
    service->setFault("fetchTransactions", cardservice::Fault::withAddedFields({{"exception", "none"}}));
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 4);
    EXPECT_FALSE(screen->viewAllButton()->isHidden());
}

/// A "bindDevice" reply whose `result` says nothing: left out, or not a flag.
struct UnsaidBinding {
    // Used as the GoogleTest parameter name suffix and as PrintTo's output.
    const char* name;
    // JSON text sent as bindDevice's whole body. It is also the exact text expected after "Error
    // in bindDevice after 200 ... " on the console, so it is written compactly.
    const char* record;
};

// Prints only the short name so failure output stays readable.
void PrintTo(const UnsaidBinding& reply, std::ostream* out) {
    *out << reply.name;
}

class UnsaidBindingTest : public CardFlowTest, public ::testing::WithParamInterface<UnsaidBinding> {};

// A bindDevice reply whose `result` gives no usable flag must neither be shown as a refusal of the
// answers nor be taken as a binding. The expected outcome is a console line with the body and one
// more device validation to find out what happened.
TEST_P(UnsaidBindingTest, IsNeverToldAsAnswersNotAcceptedAndAsksWhetherTheDeviceIsBound) {
    startService("device-unbound");
    const auto record = foundation::Json::parse(GetParam().record);
    service->setFault("bindDevice", cardservice::Fault::withRecord(record).once());
    const auto screen = presentCard();
    ASSERT_TRUE(screen && questionsScreen());
    // Taken before the answers are sent, so that only the validation that follows the binding is
    // counted.
    const auto validations = service->requestLog().entries("validateDevice").size();
    ASSERT_TRUE(answer({"Green Valley", "Pune"}));
    settle();

    const auto alert = ui::testing::currentAlert();
    // A different alert is allowed; only the refusal title is ruled out, because the service did
    // not say false.
    EXPECT_FALSE(alert && alert->title() == "Verification failed. Please check your answers and try again")
        << "the service did not say no";
    EXPECT_NE(env.consoleText().find(std::string("Error in bindDevice after 200 ... ") + GetParam().record),
              std::string::npos);
    // Exactly one more validation is expected: a value of zero means the device's state was never
    // checked, and more than one means the chain looped.
    EXPECT_EQ(service->requestLog().entries("validateDevice").size(), validations + 1)
        << "the binding may have run";
    EXPECT_TRUE(app.presentedNavigation());
}

// Covers true and false sent as text, a number other than 0 and 1, an object, and a missing key;
// each param name becomes the test name.
INSTANTIATE_TEST_SUITE_P(EachUnsaidResult, UnsaidBindingTest,
                         ::testing::Values(UnsaidBinding{"TrueAsText", R"({"result":"true"})"},
                                           UnsaidBinding{"FalseAsText", R"({"result":"false"})"},
                                           UnsaidBinding{"ANumber", R"({"result":2})"},
                                           UnsaidBinding{"AnObject", R"({"result":{}})"},
                                           UnsaidBinding{"LeftOut", R"({})"}),
                         [](const auto& info) { return std::string(info.param.name); });

/// An "exception" beside a complete reply whose only text is blanks.
struct BlankException {
    // Test name suffix, also used by PrintTo.
    const char* name;
    // The chain operation whose otherwise complete reply gets the blank exception.
    const char* operation;
    // Written into `detailMessage`, `errorCode` and `message` alike, so no field of the exception
    // has any visible characters.
    const char* text;
};

void PrintTo(const BlankException& blank, std::ostream* out) {
    *out << blank.name;
}

class BlankExceptionTest : public CardFlowTest, public ::testing::WithParamInterface<BlankException> {};

// The reply stays whole, with the exception added beside it. A refusal would show an alert or stop
// the chain, so the card number, the single preferences request and a host told nothing together
// prove that blanks are read as no exception.
TEST_P(BlankExceptionTest, RefusesNothing) {
    startService();
    const std::string text = GetParam().text;
    service->setFault(
        GetParam().operation,
        cardservice::Fault::withAddedFields(
            {{"exception", {{"detailMessage", text}, {"errorCode", text}, {"message", text}}}}));
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_FALSE(ui::testing::currentAlert());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
    // Exactly one fetchPreferences request: the card was accepted and the chain went on once, with
    // no retry.
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 1u);
    env.advance(3);
    settle();
    EXPECT_TRUE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
}

// Covers ASCII spaces, tabs and line ends, and the ideographic space U+3000 with the no-break
// space U+00A0, so the blank test goes beyond ASCII whitespace.
INSTANTIATE_TEST_SUITE_P(EachOperation, BlankExceptionTest,
                         ::testing::Values(BlankException{"CardSpaces", "cardDetails", "   "},
                                           BlankException{"CardTabsAndLines", "cardDetails", "\t\r\n "},
                                           BlankException{"PreferencesSpaces", "fetchPreferences", "   "},
                                           BlankException{"PreferencesWideSpace", "fetchPreferences",
                                                          "\u3000\u00a0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the blank exceptions above, this one has a non-blank `cause`, which is enough to refuse
// the card; since the `detailMessage` is only blanks, the alert's title falls back to the generic
// text.
TEST_F(CardFlowTest, ARefusalWhoseMessageIsBlanksShowsTheFallback) {
    startService();
    service->setFault("cardDetails",
                      cardservice::Fault::withRecord(
                          {{"result", {{"nameOnCard", "A Cardholder"}}},
                           {"exception", {{"cause", "Card not found"}, {"detailMessage", "  "}}}}));
    presentCard();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert) << "the cause refuses the card";
    EXPECT_EQ(alert->title(), fallback);
}

/// A secure link refused with a reason that is blanks alone.
class BlankSecureLinkReasonTest : public CardFlowTest, public ::testing::WithParamInterface<const char*> {};

// A bitUrl body that holds only an exception whose detailMessage is blank or empty. The title is
// expected to be the fallback, the framework closes once the clock has moved by 3, and the host
// receives nothing.
TEST_P(BlankSecureLinkReasonTest, ShowsTheFallbackAndCloses) {
    startService("device-unbound");
    service->setFault("bitUrl",
                      cardservice::Fault::withRecord({{"exception", {{"detailMessage", GetParam()}}}}));
    presentCard();
    const auto alert = ui::testing::currentAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), fallback);
    env.advance(3);
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
}

// Indexed by `info.index`, so its order must follow the values passed below; `at` throws when a
// value is added without a name.
const std::vector<std::string> blankReasonNames{"Spaces", "TabsAndLines", "WideSpaces", "Empty"};

// Spaces, tabs and line ends, wide spaces beyond ASCII, and the empty string.
INSTANTIATE_TEST_SUITE_P(EachBlank, BlankSecureLinkReasonTest,
                         ::testing::Values("   ", "\t\r\n", "\u3000\u00a0", ""),
                         [](const auto& info) { return blankReasonNames.at(info.index); });

/// An exception with words beside a reply whose result holds what its operation decides on, and the
/// walk to it.
struct ExceptionBeside {
    // Test name suffix and PrintTo output.
    const char* name;
    // The operation whose reply gets the exception added beside its result; it is also named in
    // the console line that is expected.
    const char* operation;
    // Route to the operation; the walk is given an empty scenario, so the service otherwise
    // replies normally.
    Walk walk;
    /// A text the cardholder then sees (none checked when null).
    const char* shows;
    /// An operation the reply goes on to (none checked when null).
    const char* asks;
};

void PrintTo(const ExceptionBeside& row, std::ostream* out) {
    *out << row.name;
}

class ExceptionBesideTheResultTest : public WalkTest,
                                     public ::testing::WithParamInterface<ExceptionBeside> {};

// The exception has words in it, unlike the blank cases, yet the result beside it still carries
// what the operation decides on. No alert may appear, the flow must go on as for a clean reply,
// and the exception must be written to the console with the operation's name.
TEST_P(ExceptionBesideTheResultTest, TheResultDecidesAndTheExceptionGoesToTheConsole) {
    const auto& row = GetParam();
    const foundation::Json exception{{"detailMessage", "Your request is being processed"},
                                     {"errorCode", "W1"}};
    // Set before the walk, so the operation's first reply already carries the added exception.
    service->setFault(row.operation, cardservice::Fault::withAddedFields({{"exception", exception}}));
    walk(row.walk, "");
    ASSERT_FALSE(HasFatalFailure());

    const auto alert = ui::testing::currentAlert();
    EXPECT_FALSE(alert) << "no refusal: " << (alert ? alert->title().value_or("") : "");
    if (row.shows) {
        EXPECT_TRUE(ui::testing::findByText(row.shows)) << row.shows;
    }
    if (row.asks) {
        EXPECT_FALSE(service->requestLog().entries(row.asks).empty()) << row.asks;
    }
    // `dump()` gives the JSON's compact text, and the console is expected to carry that exact text
    // after the operation's name.
    EXPECT_NE(env.consoleText().find("Exception beside the result of " + std::string(row.operation) + ": " +
                                     exception.dump()),
              std::string::npos);
    env.advance(3);
    settle();
    EXPECT_TRUE(app.presentedNavigation());
    EXPECT_TRUE(app.closings.empty());
    EXPECT_EQ(env.consoleText().find("4111111111111111"), std::string::npos);
}

// One row per operation: setPin's status true shows the success text, generateOTP's code-sent
// shows the code prompt, cardDetails shows the masked number and goes on to preferences, and
// fetchPreferences is checked only for staying quiet.
INSTANTIATE_TEST_SUITE_P(EachDecidingField, ExceptionBesideTheResultTest,
                         ::testing::Values(ExceptionBeside{"SetPinStatusTrue", "setPin", Walk::setPin,
                                                           "Your PIN has been updated Successfully", nullptr},
                                           ExceptionBeside{"RevealCodeSent", "generateOTP", Walk::reveal,
                                                           "Enter the code sent to your phone", nullptr},
                                           ExceptionBeside{"CardWithItsNumber", "cardDetails", Walk::chain,
                                                           "4111 XXXX XXXX 1111", "fetchPreferences"},
                                           ExceptionBeside{"PreferencesWithTheirResult", "fetchPreferences",
                                                           Walk::chain, nullptr, nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

/// A flag a decision rests on, sent as the JSON number 1 or 0, and what the cardholder then meets.
struct FlagAsNumber {
    // Test name suffix and PrintTo output.
    const char* name;
    // Scenario given to the walk; "device-unbound" is needed for the binding rows so that the
    // questions come up.
    const char* scenario;
    // Operation whose next reply is replaced by `record`, once.
    const char* operation;
    // Whole JSON body in which the flag is 1 or 0 instead of true or false.
    const char* record;
    Walk walk;
    /// A text shown on screen or as the alert's title.
    const char* shows;
    /// An operation the reply goes on to, and one it does not (none checked when null).
    const char* asks;
    const char* notAsked;
};

void PrintTo(const FlagAsNumber& row, std::ostream* out) {
    *out << row.name;
}

class FlagAsNumberTest : public WalkTest, public ::testing::WithParamInterface<FlagAsNumber> {};

// The fault applies once, so only the first reply of the operation carries the numeric flag. The
// `shows` text counts as seen when it is the alert's title or appears anywhere on screen, which
// covers both the setPin alerts and the on-screen code prompt.
TEST_P(FlagAsNumberTest, ReadsOneAsTrueAndZeroAsFalse) {
    const auto& row = GetParam();
    service->setFault(row.operation,
                      cardservice::Fault::withRecord(foundation::Json::parse(row.record)).once());
    walk(row.walk, row.scenario);
    ASSERT_FALSE(HasFatalFailure());
    if (row.shows) {
        const auto alert = ui::testing::currentAlert();
        EXPECT_TRUE((alert && alert->title() == row.shows) || ui::testing::findByText(row.shows))
            << row.shows;
    }
    if (row.asks) {
        EXPECT_FALSE(service->requestLog().entries(row.asks).empty()) << row.asks;
    }
    if (row.notAsked) {
        EXPECT_TRUE(service->requestLog().entries(row.notAsked).empty()) << row.notAsked;
    }
}

// Worked outcomes: validateDevice 1 leads to the card without bitUrl, and 0 leads to bitUrl;
// bindDevice 1 leads to cardDetails, while 0 shows the verification refusal and no cardDetails;
// generateOTP success 1 shows the code prompt; setPin status 1 shows the success text, and status
// 0 shows the not-set text.
INSTANTIATE_TEST_SUITE_P(
    EachFlag, FlagAsNumberTest,
    ::testing::Values(FlagAsNumber{"BoundAsOne", "", "validateDevice", R"({"result":1})", Walk::chain,
                                   "4111 XXXX XXXX 1111", "cardDetails", "bitUrl"},
                      FlagAsNumber{"NotBoundAsZero", "", "validateDevice", R"({"result":0})", Walk::chain,
                                   nullptr, "bitUrl", nullptr},
                      FlagAsNumber{"BindingAcceptedAsOne", "device-unbound", "bindDevice", R"({"result":1})",
                                   Walk::binding, nullptr, "cardDetails", nullptr},
                      FlagAsNumber{"BindingRefusedAsZero", "device-unbound", "bindDevice", R"({"result":0})",
                                   Walk::binding,
                                   "Verification failed. Please check your answers and try again", nullptr,
                                   "cardDetails"},
                      FlagAsNumber{"CodeSentAsOne", "", "generateOTP", R"({"result":{"success":1}})",
                                   Walk::reveal, "Enter the code sent to your phone", nullptr, nullptr},
                      FlagAsNumber{"PinSetAsOne", "", "setPin", R"({"result":{"status":1}})", Walk::setPin,
                                   "Your PIN has been updated Successfully", nullptr, nullptr},
                      FlagAsNumber{"PinNotSetAsZero", "", "setPin", R"({"result":{"status":0}})",
                                   Walk::setPin, pinNotSetText, nullptr, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

/// The card details failed and the screen stayed: the eye has no card behind it.
class EyeWithoutACardTest : public CardFlowTest, public ::testing::WithParamInterface<const char*> {
protected:
    /// The card screen once its first card details failed, every error cancelled.
    std::shared_ptr<quelvarin::NuvCDViewController> showCardWithoutDetails() {
        // Returns the screen only when the framework is still presented and the card's outer view
        // is hidden, which means the card details never arrived. Otherwise it returns null, and
        // the tests stop with "no card came".
        startService(GetParam());
        const auto screen = presentCard();
        cancelError();
        return screen && app.presentedNavigation() && screen->nuv_OuterView()->isHidden() ? screen : nullptr;
    }

    // The ASSERT inside this void helper only returns from it; when no alert is up, nothing is
    // tapped.
    void cancelError() {
        if (ui::testing::currentAlert()) {
            ASSERT_TRUE(ui::testing::tapAlertAction("Cancel"));
            settle();
        }
    }
};

// The eye's tap is expected to ask for the card once more instead of generating a code. The faults
// are still set, so that request fails too and its alert is cancelled. The button must stay
// unselected, with the label that offers to show details, and the outer view stays hidden.
TEST_P(EyeWithoutACardTest, AsksForTheCardSpendsNoCodeAndNeverClaimsToShowDetails) {
    const auto screen = showCardWithoutDetails();
    ASSERT_TRUE(screen) << "no card came";
    // Baseline taken after the failed first load, so exactly one added cardDetails request can be
    // attributed to the eye.
    const auto asked = service->requestLog().entries("cardDetails").size();
    const auto reveal = screen->nuv_SecurityViewButton();
    ASSERT_TRUE(events.tap(reveal));
    settle();
    cancelError();
    EXPECT_EQ(service->requestLog().entries("cardDetails").size(), asked + 1) << "the eye asks for the card";
    EXPECT_TRUE(service->requestLog().entries("generateOTP").empty()) << "no code spent";
    EXPECT_FALSE(popup(*screen));
    EXPECT_FALSE(reveal->isSelected());
    EXPECT_EQ(reveal->accessibilityLabel(), "Show card details");
    EXPECT_TRUE(screen->nuv_OuterView()->isHidden());
}

// With faults cleared, the card the eye asked for arrives, and only then does the reveal start,
// sending generateOTP once. The authenticator outcome is queued before the code is typed, so the
// device-owner check that follows succeeds and the full number shows.
TEST_P(EyeWithoutACardTest, RevealsOnceTheCardItAskedForHasCome) {
    const auto screen = showCardWithoutDetails();
    ASSERT_TRUE(screen) << "no card came";
    service->clearFaults();
    ASSERT_TRUE(events.tap(screen->nuv_SecurityViewButton()));
    settle();
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111") << "the card came";
    ASSERT_TRUE(popup(*screen)) << "the reveal's first step asks for a code";
    EXPECT_EQ(service->requestLog().entries("generateOTP").size(), 1u);
    env.authenticator().queue(Outcome::succeeded());
    ASSERT_TRUE(enterOTP(*screen, "482913"));
    settle();
    EXPECT_TRUE(screen->isRevealed());
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 1111 1111 1111");
}

// Names follow the order of the values: index 0, a 500 whose alert is cancelled, becomes
// "CancelledError", and index 1, "cardDetails=unauthenticated", becomes "DroppedReply".
INSTANTIATE_TEST_SUITE_P(EachFailure, EyeWithoutACardTest,
                         ::testing::Values("cardDetails=500", "cardDetails=unauthenticated"),
                         [](const auto& info) {
                             return info.index == 0 ? "CancelledError" : "DroppedReply";
                         });

/// A reply of the chain that comes after the cardholder closed the card screen.
struct LateReply {
    // Test name suffix and PrintTo output.
    const char* name;
    // The chain operation whose reply is held back.
    const char* operation;
    // How the held-back reply reads once it arrives; the test adds the 1.5-second delay to it.
    cardservice::Fault fault;
};

void PrintTo(const LateReply& reply, std::ostream* out) {
    *out << reply.name;
}

class LateReplyTest : public CardFlowTest, public ::testing::WithParamInterface<LateReply> {};

// The reply is held 1.5 seconds. At 0.5 seconds the card screen is up with the request pending;
// the host then dismisses the framework, and at 1.5 seconds the reply comes due. After the reply
// is delivered and the clock moves by 3 more, nothing may show and the host's closings must be
// unchanged.
TEST_P(LateReplyTest, ShowsNothingAndTellsTheHostNothingMore) {
    startService();
    // A copy, because GetParam is const and `after` is called on the fault.
    auto fault = GetParam().fault;
    service->setFault(GetParam().operation, fault.after(std::chrono::milliseconds(1500)));
    app.launch(env, quelvarin::NuvFlowType::card);
    // Half a second is inside the 1.5-second delay, so the reply is still pending when the host
    // closes the framework.
    env.advance(0.5);
    const auto screen = app.presentedScreen<quelvarin::NuvCDViewController>();
    ASSERT_TRUE(screen);
    ASSERT_GT(transport->pending(), 0) << "the reply is still to come";
    // The overlay keeps the cardholder's taps off the screen while a request runs: the host closes it.
    quelvarin::NuvCD::shared()->dismiss();
    // The clock is now at 1.5 seconds, the reply's due time; the framework must already be gone
    // before the reply is delivered.
    env.advance(1);
    ASSERT_FALSE(app.presentedNavigation());
    // Snapshot of whatever the dismissal itself told the host, so that only later additions count
    // as a failure.
    const auto closings = app.closings;
    ASSERT_TRUE(settle());
    env.advance(3);
    settle();
    EXPECT_FALSE(app.presentedNavigation());
    EXPECT_FALSE(ui::testing::currentAlert()) << "nothing is shown for a screen that is gone";
    EXPECT_EQ(app.closings, closings) << "the host hears nothing more";
}

using cardservice::Fault;

// Covers a confirmed card, confirmed transactions, a refused tenant configuration, a failed and an
// unreadable card, and refused transactions, so success, refusal, error and undecryptable replies
// all arrive late.
INSTANTIATE_TEST_SUITE_P(
    EachOutcome, LateReplyTest,
    ::testing::Values(LateReply{"ConfirmedCard", "cardDetails", Fault::delayed({})},
                      LateReply{"ConfirmedTransactions", "fetchTransactions", Fault::delayed({})},
                      LateReply{"RefusedTenant", "fetchTenantConfig", Fault::refused()},
                      LateReply{"FailedCard", "cardDetails", Fault::error(500, "QD9", "Later")},
                      LateReply{"UnreadableCard", "cardDetails", Fault::wrongKey()},
                      LateReply{"RefusedTransactions", "fetchTransactions", Fault::refused()}),
    [](const auto& info) { return std::string(info.param.name); });

// The scenario's cardDetails=500 is replaced by a fault limited to one use, so the first reply
// fails and the request sent by Retry gets a normal card. The result is two cardDetails requests
// and the masked number on screen.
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

// QD2001 offers only Close, and Close takes the framework down without any closing sent to the
// host.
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

// The handler makes every URL unopenable, so Call Support writes its console line and opens
// nothing.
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

// With reachability forced off, not a single request is logged, the console says "No Internet", no
// alert shows, and the card's outer view stays hidden.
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

// Transactions are delayed 300 so that they arrive after the rest of the chain. The list still
// keeps the first four of the service's ten, the view-all button shows, and the first row's
// beneficiary label holds the first entry's description.
TEST_F(CardFlowTest, RecentTransactionsArrivingLastStillFillTheTable) {
    startService("fetchTransactions=delay:300");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_EQ(service->requestLog().entries("fetchPreferences").size(), 1u);
    EXPECT_EQ(quelvarin::NuvCDViewControllerTestApi(*screen).transactionsList().size(), 4u)
        << "the first four of ten";
    EXPECT_FALSE(screen->viewAllButton()->isHidden());
    EXPECT_EQ(screen->transactionsTableView()->numberOfRowsInSection(0), 4);
    // Row 0 of section 0 is cast to the transaction cell type; a failed cast gives null and stops
    // the test at the next ASSERT.
    const auto row = std::dynamic_pointer_cast<quelvarin::NuvTransactionListTableViewCell>(
        screen->transactionsTableView()->cellForRow({0, 0}));
    ASSERT_TRUE(row);
    // The label is held weakly, so `lock` gets a shared pointer to it for the text check.
    EXPECT_EQ(textOf(row->beneficiaryNameLbl.lock()), service->state().transactions.entries()[0].description);
    EXPECT_EQ(textOf(screen->nuv_NumberOnCard()), "4111 XXXX XXXX 1111");
}

// With "no-transactions" the list is empty, the empty label shows and the view-all button is
// hidden.
TEST_F(CardFlowTest, NoTransactionsShowTheEmptyLabel) {
    startService("no-transactions");
    const auto screen = presentCard();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(quelvarin::NuvCDViewControllerTestApi(*screen).transactionsList().empty());
    EXPECT_FALSE(screen->transactionsEmptyLabel()->isHidden());
    EXPECT_TRUE(screen->viewAllButton()->isHidden());
}

// The fixture for the table of unexpected bodies, each paired with the alert title it should
// produce.
class UnexpectedBodyTest : public CardFlowTest,
                           public ::testing::WithParamInterface<servicetest::UnexpectedBody> {};

// Each body arrives as the tenant configuration reply with an unexpected status. The alert's title
// must be the text the table pairs with that body; the framework then closes once the clock has
// moved by 3, and the host is told nothing.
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

// Runs one test per entry of the shared table, each named by its entry's name.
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
