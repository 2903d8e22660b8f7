#include "Quelvarin/views/CardServiceReplies.h"

#include "Quelvarin/environment/LocalizedBundle.h"
#include "Quelvarin/service/ErrorBodyText.h"
#include "Quelvarin/views/ViewControllerOperations.h"
#include "foundation/Console.h"
#include "ui/controllers/ViewController.h"

#include <array>

namespace quelvarin {

namespace {

// The cells most rows share.
constexpr ReplyPath goesOn{};
/// A case the operation's reading never gives (no flag to say no, no error record to refuse, a
/// reply read by its status or body alone).
constexpr ReplyPath unreachable{.end = PathEnd::unreachable};
constexpr ReplyPath letsGo{.end = PathEnd::letsGo};

/// A row of the table: the operation's handler name, its path for each case but `confirmed`, and what
/// Cancel of its error alert does. Retry always asks again; `next` is the screen's, and each row says
/// where it leads.
struct OperationPaths {
    CardOperation operation;
    std::string_view handlerName;
    ReplyPath saidNo;
    ReplyPath refused;
    ReplyPath unreadable;
    ReplyPath withoutBody;
    ReplyPath status401;
    ReplyPath status403;
    ReplyPath status500;
    ReplyPath otherStatus;
    /// A dropped reply: silent; what waited for it lets go (the screens that lend nothing stay as
    /// they are, as without any reply).
    ReplyPath dropped = letsGo;
    CancelEnd cancel = CancelEnd::letsGo;
};

constexpr ReplyPath errorAlert{.end = PathEnd::errorAlert, .message = PathMessage::detailMessage};
constexpr ReplyPath closesWithBody{
    .end = PathEnd::closes, .line = PathLine::errorIn, .message = PathMessage::body};
constexpr ReplyPath closesWithReason{
    .end = PathEnd::closes, .line = PathLine::errorIn, .message = PathMessage::detailMessage};
constexpr ReplyPath sessionEnd{.end = PathEnd::sessionEnd};
constexpr ReplyPath refusalEnd{.end = PathEnd::refusalEnd};

/// A console line and nothing more.
constexpr ReplyPath saysOnly(std::string_view line) {
    return {.end = PathEnd::stays, .line = PathLine::text, .lineText = line};
}

/// "generateOTP": `line` is the asker's console line when the reply sends no code; what follows is
/// alike for every asker. A reply that sends no code shows the error alert, with the service's
/// reason, where the reply alone would end the request silently (fault: the cardholder waits for a
/// code that never comes): Retry asks again and goes on as the first request would (a code opens the
/// pop-up), Cancel ends the action (`cancel`: switches go back; while binding the questions stay
/// with their answers). A dropped reply ends the action silently. `next` is never taken.
constexpr OperationPaths codePaths(CardOperation operation, PathLine line) {
    const ReplyPath noCode{.end = PathEnd::errorAlert,
                           .line = line,
                           .message = PathMessage::detailMessage,
                           .lineText = "Generate otp failed"};
    return {
        .operation = operation,
        .handlerName = "sendOTPApiCall",
        .saidNo = noCode,
        .refused = noCode,
        .unreadable = noCode,
        .withoutBody = noCode,
        .status401 = sessionEnd,
        .status403 = refusalEnd,
        // Retry goes on as the first request would (a code opens the pop-up), where the retried
        // reply would open nothing (fault: a code sent that no pop-up takes); Cancel ends the action,
        // where it would leave it waiting (fault: a switch showing an action never sent).
        .status500 = errorAlert,
        .otherStatus = {.end = PathEnd::closes, .line = PathLine::errorIn, .message = PathMessage::fallback}};
}

constexpr std::string_view bindingLine = "Error in bindDevice after 200 ... ";

/// "bindDevice": `notAccepted` tells the cardholder that the service did not take what was sent.
/// The questions stay up until the reply (the card screen's handler): paths that only tell show over
/// them; the others run on the card screen once they have gone. `next` asks "validateDevice", whose
/// reply shows the card or the questions again.
constexpr OperationPaths bindingPaths(CardOperation operation, std::string_view notAccepted) {
    return {.operation = operation,
            .handlerName = "bindDevice",
            // Told over the questions, with the answers typed, where the reply alone would say nothing
            // (fault: wrong answers closed everything with no word).
            .saidNo = {.end = PathEnd::tells,
                       .line = PathLine::textAndReply,
                       .message = PathMessage::text,
                       .lineText = bindingLine,
                       .messageText = notAccepted},
            // The record has no error record.
            .refused = unreachable,
            // The binding may have run: the service is asked whether the device is bound, where the
            // reply alone would leave the questions (fault: a bound device told nothing, or its
            // answers wrong).
            .unreadable = {.line = PathLine::textAndReply, .lineText = bindingLine},
            .withoutBody = {.line = PathLine::textAndReply, .lineText = bindingLine},
            .status401 = {.end = PathEnd::closes, .message = PathMessage::detailMessage},
            .status403 = {.end = PathEnd::closes, .message = PathMessage::detailMessage},
            .status500 = errorAlert,
            .otherStatus = closesWithReason,
            .cancel = CancelEnd::closes};
}

/// A change whose 200 is not read: `withoutBody` is the path of a 200 that brought no body. A 200 is
/// confirmed (the screen's own success, never `next`); Cancel puts the switch or the row back to what
/// the card service last confirmed, and so does a dropped reply.
constexpr OperationPaths unreadWritePaths(CardOperation operation, std::string_view handlerName,
                                          ReplyPath withoutBody) {
    return {.operation = operation,
            .handlerName = handlerName,
            .saidNo = unreachable,
            .refused = unreachable,
            .unreadable = unreachable,
            .withoutBody = withoutBody,
            .status401 = sessionEnd,
            .status403 = refusalEnd,
            .status500 = errorAlert,
            .otherStatus = closesWithBody};
}

constexpr ReplyPath noQuestions = saysOnly("Error in fetchQuestion - Questions are empty");
constexpr ReplyPath cardDetailsNotShown{.end = PathEnd::closes, .message = PathMessage::fallback};
constexpr ReplyPath cardForRevealNotHad{.end = PathEnd::next, .line = PathLine::errorIn};
constexpr ReplyPath preferencesNotRead{.end = PathEnd::errorAlert,
                                       .line = PathLine::textAndReply,
                                       .message = PathMessage::detailMessage,
                                       .lineText = "Fetch preference response>"};
constexpr std::string_view transactionsNotReadLine =
    "Error in fetchTransaction - the reply could not be read";
/// A recent-transactions reply that was not read: its line, then the screen's `next`, also for a 200
/// whose list cannot be read, where the reply alone would show an empty list (fault: "No recent
/// transactions" for a card that has some).
constexpr ReplyPath transactionsNotRead{
    .end = PathEnd::next, .line = PathLine::text, .lineText = transactionsNotReadLine};
constexpr ReplyPath transactionsFailed{.end = PathEnd::next, .line = PathLine::errorInDash};
constexpr std::string_view setPinLine = "Code == 200, but status as false while set pin";
constexpr ReplyPath pinNotSet{
    .end = PathEnd::tells,
    .line = PathLine::text,
    .message = PathMessage::detailMessageOrText,
    .lineText = setPinLine,
    .messageText = "Your PIN could not be set. Please check the date of birth and the code, and try again"};

// Every operation's paths. Where a path differs from what the operation's reply handling would do
// by itself, the comment says why. An error record ("exception") beside a result that holds what the
// operation decides on (a PIN's status, a code's success, a card number, the preferences) refuses nothing:
// that field decides and the record goes to the console line ("Exception beside the result of ..."). Only
// without such a result does a record that says something take the `refused` column.
constexpr std::array<OperationPaths, 16> operationPaths{{
    // next: the configuration step, then "cardDetails" for a bound device, "validateDevice" otherwise.
    // Every 200 prints "Teneant Response" with the reply (the card screen's handler) and goes on.
    {.operation = CardOperation::tenantConfig,
     .handlerName = "fetchTenantConfig",
     // No flag, no error record.
     .saidNo = unreachable,
     .refused = unreachable,
     // Keeps the configuration read last, where the reply alone would empty it (fault: the limits and
     // card settings vanished for a reply that said nothing).
     .unreadable = goesOn,
     .withoutBody = goesOn,
     .status401 = closesWithBody,
     .status403 = closesWithBody,
     .status500 = closesWithBody,
     .otherStatus = closesWithBody},
    // next: for a 200, the secure link; for 401 and 403, their error code read (the card screen's
    // handler): "QD2001" and "QD3001" alerts, the questions otherwise.
    {.operation = CardOperation::validateDevice,
     .handlerName = "validateBindingDevice",
     .saidNo = goesOn,
     // The record has no error record.
     .refused = unreachable,
     .unreadable = goesOn,
     .withoutBody = goesOn,
     .status401 = goesOn,
     .status403 = goesOn,
     .status500 = errorAlert,
     .otherStatus = closesWithBody,
     .cancel = CancelEnd::closes},
    // The secure link tells the service's reason, wherever the reply gives one, and closes. Its reply
    // is judged by the card screen's handler (a key and a URL that can be used, at most three rounds
    // per appearance), which hands every failure here as refused or by its status.
    {.operation = CardOperation::secureLink,
     .handlerName = "generateBitUrl",
     .saidNo = unreachable,
     .refused = closesWithReason,
     .unreadable = unreachable,
     .withoutBody = unreachable,
     .status401 = closesWithReason,
     .status403 = closesWithReason,
     .status500 = closesWithReason,
     .otherStatus = closesWithReason},
    // Questions to answer open the questions screen (the card screen's handler).
    {.operation = CardOperation::questions,
     .handlerName = "fetchQuestion",
     // No questions to open: the card screen stays as it is, and so does a reply whose questions
     // cannot be read. Kept: a questions screen without questions would send "bindDevice" with
     // answers never asked for, spending one of the tries the service allows a device; the next
     // appearance asks again.
     .saidNo = noQuestions,
     // The record has no error record.
     .refused = unreachable,
     .unreadable = noQuestions,
     .withoutBody = noQuestions,
     .status401 = closesWithBody,
     .status403 = closesWithBody,
     .status500 = errorAlert,
     .otherStatus = closesWithBody,
     .cancel = CancelEnd::closes},
    codePaths(CardOperation::stepCode, PathLine::text),
    codePaths(CardOperation::code, PathLine::none),
    bindingPaths(CardOperation::binding, "Verification failed. Please check your answers and try again"),
    bindingPaths(CardOperation::bindingWithCode,
                 "Your answers or the one-time password were not accepted. Please try again"),
    // A confirmed card goes on to "fetchPreferences" (the card screen's handler). Cancel opens what
    // waited for the card (a tile or the eye tapped while it was on its way) with what is known, and so
    // does a dropped reply, where they would leave it shut (fault: a card whose details cannot be fetched
    // could not be blocked); paths that close the framework let it go. The eye then reveals nothing:
    // kept, since a reveal without a card would spend a code and the device owner's approval on
    // details never sent, and show the face as revealed.
    {.operation = CardOperation::cardDetails,
     .handlerName = "getCards",
     // A record without a card number: the face first shows what the record carries (the card screen's
     // handler, as for any card), then this.
     .saidNo = cardDetailsNotShown,
     // A card the reply does not give closes as a card without its number does; the face keeps what
     // was confirmed, where the reply alone would clear it and lift the lock overlay (fault: a locked
     // card read unlocked for a reply that said nothing). An exception without a card number shows the
     // service's reason, where the reply alone would show the fallback (fault: the cardholder is not
     // told why the card is refused, though the service said); beside a card number it refuses
     // nothing.
     .refused = {.end = PathEnd::closes, .message = PathMessage::detailMessage},
     .unreadable = cardDetailsNotShown,
     .withoutBody = cardDetailsNotShown,
     .status401 = sessionEnd,
     .status403 = refusalEnd,
     .status500 = errorAlert,
     .otherStatus = closesWithBody},
    // The eye's own request: a card with its number is held and shown, then what waited for it goes
    // on (the eye reveals through its steps; a tile waiting for the same reply opens), and no
    // preferences are asked. Every other reply prints its line and lets what waited go with what is
    // known: the face stays masked and the framework open, since the reveal itself closes nothing;
    // only a session that ended ends it. A card without its number changes nothing held.
    {.operation = CardOperation::revealCardDetails,
     .handlerName = "getCards",
     .saidNo = cardForRevealNotHad,
     .refused = cardForRevealNotHad,
     .unreadable = cardForRevealNotHad,
     .withoutBody = cardForRevealNotHad,
     .status401 = sessionEnd,
     .status403 = cardForRevealNotHad,
     .status500 = cardForRevealNotHad,
     .otherStatus = cardForRevealNotHad},
    // A confirmed reply is held, then what waited for the preferences (a tile tapped before they
    // came) opens. Cancel opens it too, with what is known, and so does a dropped reply, where they
    // would leave it shut (fault: a card whose preferences cannot be fetched could not be blocked,
    // given a limit or a PIN); paths that close the framework let it go.
    {.operation = CardOperation::preferences,
     .handlerName = "fetchPreferenceRequest",
     // A reply with a body that cannot be read or refuses keeps the preferences held (every switch
     // and limit handed on stays what the service last sent or confirmed) and offers Retry, where the
     // reply alone would hold no preferences and show nothing (fault: every channel shown off and no
     // limits on the next screen).
     .saidNo = unreachable,
     .refused = preferencesNotRead,
     .unreadable = preferencesNotRead,
     .withoutBody = closesWithBody,
     .status401 = sessionEnd,
     .status403 = refusalEnd,
     .status500 = errorAlert,
     .otherStatus = closesWithBody},
    // Confirmed transactions fill the rows, and "View all" shows with five or more (the card screen's
    // handler). next, and a dropped reply: the rows and "No recent transactions" stay as they were and
    // "View all" is offered, the list making its own request, where the reply alone would leave it
    // hidden (fault: the history, its filter, details and disputes lost for the screen's life). The
    // screen notes the failure, to ask once more after a binding.
    {.operation = CardOperation::recentTransactions,
     .handlerName = "fetchTransaction",
     // No flag, and the record's "exception" is a text it does not read.
     .saidNo = unreachable,
     .refused = unreachable,
     .unreadable = transactionsNotRead,
     .withoutBody = transactionsNotRead,
     .status401 = transactionsFailed,
     .status403 = transactionsFailed,
     .status500 = transactionsFailed,
     .otherStatus = transactionsFailed},
    // A channel's 200 is confirmed whatever it brings; a block's and a limit's when a body came. A
    // channel or block switch whose state the card service never sent works as any other; what lets
    // go puts it back off, still "Not known".
    unreadWritePaths(CardOperation::channel, "updatePreferenceRequest", goesOn),
    unreadWritePaths(CardOperation::block, "lockUnlockDynamicRequest", closesWithBody),
    // next: the form empties. Cancel empties it too. A card whose expiry the card details did not
    // give, or give as no date, sends no "setPin": the form's button says so before a code is asked
    // (kept: the request would carry an expiry the card service never sent).
    {.operation = CardOperation::setPin,
     .handlerName = "setPinAPICall",
     // A PIN not set (a status false, or an exception without a status) is told, and the form stays
     // for the cardholder to correct, where the reply alone would print its line and nothing more
     // (fault: a refused PIN closed with no word). An exception beside a status refuses nothing.
     .saidNo = pinNotSet,
     .refused = pinNotSet,
     // A status left out or not a flag, or a reply that cannot be read: the PIN may have been set.
     // The cardholder is never told it was not, and the form empties as after a PIN that was set,
     // where the reply alone would print its line and nothing more (fault: a PIN set told as not set).
     .unreadable = {.end = PathEnd::tellsThenNext,
                    .line = PathLine::text,
                    .message = PathMessage::text,
                    .lineText = setPinLine,
                    .messageText =
                        "Your PIN may have been set, but this could not be confirmed. Please check "
                        "before setting it again"},
     .withoutBody = closesWithBody,
     .status401 = sessionEnd,
     .status403 = refusalEnd,
     .status500 = errorAlert,
     .otherStatus = closesWithBody},
    // No path of a limit's save takes a control away: after Cancel or a dropped reply the row keeps
    // its form and what was typed, and a save that never went out shows the row as confirmed, with
    // "Edit Limit". Preferences the card screen could not read leave every row "Not known" beside
    // "Edit Limit". Kept: until a tenant reply has given its channel list the screen shows no channel,
    // since a row for a channel the tenant may not run would send a limit the service never offered.
    unreadWritePaths(CardOperation::dailyLimit, "setLimitPreferenceRequest", closesWithBody),
}};

const OperationPaths& pathsOf(CardOperation operation) {
    for (const auto& row : operationPaths) {
        if (row.operation == operation) {
            return row;
        }
    }
    return operationPaths.front();
}

/// "Error in <name><separator>" followed by the client's error text, or by `fallback`.
std::string errorLine(std::string_view name, std::string_view separator,
                      const std::optional<std::string>& error, std::string_view fallback) {
    return "Error in " + std::string(name) + std::string(separator) + error.value_or(std::string(fallback));
}

std::string errorInWords(std::string_view name) {
    return "Error in " + std::string(name);
}

void printLine(const ReplyPath& path, std::string_view name, const ReplyOutcomeBase& outcome) {
    switch (path.line) {
    case PathLine::none:
        return;
    case PathLine::errorIn:
        printReplyError(name, outcome.error);
        return;
    case PathLine::errorInDash:
        foundation::print(errorLine(name, " - ", outcome.error, errorInWords(name)));
        return;
    case PathLine::text:
        foundation::print(std::string(path.lineText));
        return;
    case PathLine::textAndReply:
        foundation::print(std::string(path.lineText) + replyTextOrNil(outcome));
        return;
    }
}

std::string messageOf(const ReplyPath& path, const ReplyOutcomeBase& outcome) {
    switch (path.message) {
    case PathMessage::none:
        return {};
    case PathMessage::fallback:
        return somethingWentWrong;
    case PathMessage::body:
        return bodyOrFallback(outcome.body);
    case PathMessage::detailMessage:
        return outcome.detailMessage.value_or(somethingWentWrong);
    case PathMessage::detailMessageOrText:
        return outcome.detailMessage ? *outcome.detailMessage : localizedText(std::string(path.messageText));
    case PathMessage::text:
        return localizedText(std::string(path.messageText));
    }
    return {};
}

void runAction(const std::function<void()>& action) {
    if (action) {
        action();
    }
}

void showErrorAlert(const std::shared_ptr<ui::ViewController>& screen, std::string message,
                    CancelEnd cancelEnd, PathActions actions) {
    std::function<void()> cancel = std::move(actions.cancel);
    if (cancelEnd == CancelEnd::closes) {
        cancel = [weakScreen = std::weak_ptr(screen)] {
            if (const auto strong = weakScreen.lock()) {
                strong->dismiss(true);
            }
        };
    }
    showActionAlert(
        screen, "Error", std::move(message), true, std::nullopt, true, std::nullopt,
        [retry = std::move(actions.retry)](const auto&) { runAction(retry); },
        [cancel = std::move(cancel)](const auto&) { runAction(cancel); });
}

} // namespace

ReplyCase replyCase(const ReplyOutcomeBase& outcome) {
    switch (outcome.status) {
    case 200:
        break;
    case 401:
        return ReplyCase::status401;
    case 403:
        return ReplyCase::status403;
    case 500:
        return ReplyCase::status500;
    default:
        return ReplyCase::otherStatus;
    }
    if (outcome.withoutBody) {
        return ReplyCase::withoutBody;
    }
    switch (outcome.kind) {
    case ReplyKind::confirmed:
        return ReplyCase::confirmed;
    case ReplyKind::unreadable:
        return ReplyCase::unreadable;
    case ReplyKind::refused:
    case ReplyKind::notAnswered:
    case ReplyKind::sessionEnded:
        break;
    }
    return ReplyCase::refused;
}

ReplyCase replyCase(const ReplyOutcomeBase& outcome, bool saysNo) {
    const auto chosen = replyCase(outcome);
    return chosen == ReplyCase::confirmed && saysNo ? ReplyCase::saidNo : chosen;
}

ReplyCase flagReplyCase(const ReplyOutcomeBase& outcome, std::optional<bool> flag) {
    const auto chosen = replyCase(outcome);
    if (chosen != ReplyCase::confirmed || flag == true) {
        return chosen;
    }
    return flag ? ReplyCase::saidNo : ReplyCase::unreadable;
}

const ReplyPath& replyPath(CardOperation operation, ReplyCase replyCase) {
    const auto& row = pathsOf(operation);
    switch (replyCase) {
    case ReplyCase::confirmed:
        return goesOn;
    case ReplyCase::saidNo:
        return row.saidNo;
    case ReplyCase::refused:
        return row.refused;
    case ReplyCase::unreadable:
        return row.unreadable;
    case ReplyCase::withoutBody:
        return row.withoutBody;
    case ReplyCase::status401:
        return row.status401;
    case ReplyCase::status403:
        return row.status403;
    case ReplyCase::status500:
        return row.status500;
    case ReplyCase::otherStatus:
        return row.otherStatus;
    case ReplyCase::dropped:
        return row.dropped;
    }
    return row.otherStatus;
}

CancelEnd cancelEnd(CardOperation operation) {
    return pathsOf(operation).cancel;
}

void takeReplyPath(const std::shared_ptr<ui::ViewController>& screen, CardOperation operation,
                   ReplyCase replyCase, const ReplyOutcomeBase& outcome, PathActions actions) {
    const auto& path = replyPath(operation, replyCase);
    printLine(path, pathsOf(operation).handlerName, outcome);
    switch (path.end) {
    case PathEnd::next:
        runAction(actions.next);
        return;
    case PathEnd::stays:
        return;
    case PathEnd::tells:
        showAlert(screen, messageOf(path, outcome), 2);
        return;
    case PathEnd::tellsThenNext:
        showAlert(screen, messageOf(path, outcome), 2);
        runAction(actions.next);
        return;
    case PathEnd::errorAlert:
        showErrorAlert(screen, messageOf(path, outcome), cancelEnd(operation), std::move(actions));
        return;
    case PathEnd::closes:
        showFailureAlert(screen, messageOf(path, outcome));
        return;
    case PathEnd::sessionEnd:
        endSession(screen);
        return;
    case PathEnd::refusalEnd:
        endRefused(screen);
        return;
    case PathEnd::letsGo:
        runAction(actions.cancel);
        return;
    case PathEnd::unreachable:
        return;
    }
}

void takeDroppedPath(const std::shared_ptr<ui::ViewController>& screen, CardOperation operation,
                     std::function<void()> letGo) {
    takeReplyPath(screen, operation, ReplyCase::dropped, ReplyOutcomeBase{}, {.cancel = std::move(letGo)});
}

void takeReplyPath(const std::shared_ptr<ui::ViewController>& screen, CardOperation operation,
                   const ReplyOutcomeBase& outcome, PathActions actions) {
    const auto chosen = replyCase(outcome);
    if (chosen != ReplyCase::confirmed) {
        takeReplyPath(screen, operation, chosen, outcome, std::move(actions));
    }
}

std::string replyTextOrNil(const ReplyOutcomeBase& outcome) {
    return outcome.plainText ? std::string(outcome.plainText->view()) : "nil";
}

void printReplyError(std::string_view handlerName, const std::optional<std::string>& error) {
    foundation::print(errorLine(handlerName, " ", error, errorInWords(handlerName)));
}

void showFailureAlert(const std::shared_ptr<ui::ViewController>& screen, const std::string& message) {
    showAlert(screen, message, 2, [weakScreen = std::weak_ptr(screen)](bool) {
        if (const auto strong = weakScreen.lock()) {
            strong->dismiss(true);
        }
    });
}

std::string bodyOrFallback(const std::optional<std::string>& body) {
    return body ? errorBodyText(*body) : somethingWentWrong;
}

void endSession(const std::shared_ptr<ui::ViewController>& screen) {
    closeSDK(screen, NuvSDKDismissType::session_expired);
}

void endRefused(const std::shared_ptr<ui::ViewController>& screen) {
    closeSDKAfterAlert(screen, NuvSDKDismissType::something_wentworng, somethingWentWrong, 2);
}

void printTransactionsFailure(const ReplyOutcomeBase& outcome, std::string_view fallback) {
    foundation::print(outcome.kind == ReplyKind::unreadable && !outcome.resultLeftOut
                          ? std::string(transactionsNotReadLine)
                          : errorLine("fetchTransaction", " - ", outcome.error, fallback));
}

} // namespace quelvarin
