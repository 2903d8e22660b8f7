#pragma once

#include "Quelvarin/service/ReplyOutcome.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ui::inline quelvarin_platform {
class ViewController;
}

// What each card-service operation's screen does with a reply it does not go on with: one table,
// a row per operation and a column per kind of reply (CardServiceReplies.cpp), and the building
// blocks the paths are made of: the console line, the failure alert, the error alert of Retry and
// Cancel, and the two ends that report to the host.

namespace quelvarin {

/// The text every failure falls back to.
inline constexpr const char* somethingWentWrong = "Something went wrong. please try again";

/// The card-service operations, each with its row of paths. An operation asked from two places
/// whose paths differ has a row for each.
enum class CardOperation {
    /// "fetchTenantConfig", the start of the card screen's chain.
    tenantConfig,
    /// "validateDevice".
    validateDevice,
    /// "bitUrl", the secure link.
    secureLink,
    /// "fetchQna", the security questions.
    questions,
    /// "generateOTP" asked by a confirmation step (a reveal, a card action).
    stepCode,
    /// "generateOTP" asked by the binding or by a resend.
    code,
    /// "bindDevice" with the answers alone.
    binding,
    /// "bindDevice" with the answers and a one-time password.
    bindingWithCode,
    /// "cardDetails" asked by the card screen's chain.
    cardDetails,
    /// "cardDetails" asked by the eye, tapped while no card is held and none is on its way.
    revealCardDetails,
    /// "fetchPreferences".
    preferences,
    /// "fetchTransactions" on the card screen.
    recentTransactions,
    /// "setPreferences" with a channel switch.
    channel,
    /// "block": a temporary or permanent block, or an unlock.
    block,
    /// "setPin".
    setPin,
    /// "setPreferences" with a daily limit.
    dailyLimit,
};

/// The kinds of reply a path is chosen by.
enum class ReplyCase {
    /// 200 with what the operation reads: the operation goes on.
    confirmed,
    /// 200 whose result the operation reads says no (a device not bound, no code sent, a card
    /// without its number, wrong answers, a PIN not set, no questions).
    saidNo,
    /// 200, readable, whose error record says something while its result does not hold what the
    /// operation decides on (beside such a result the record refuses nothing and goes to the console).
    refused,
    /// 200 with a body that is not the record.
    unreadable,
    /// 200 without a body.
    withoutBody,
    status401,
    status403,
    status500,
    /// Any other status, and no reply at all (0).
    otherStatus,
    /// The request layer dropped the reply ("Unauthenticated."): no reply handler runs.
    dropped,
};

/// The case of `outcome` (never `saidNo`, which only the operation's reading of a result tells).
ReplyCase replyCase(const ReplyOutcomeBase& outcome);
/// The case of a reply whose result the operation has read: `saidNo` for a confirmed one when the
/// result `saysNo`.
ReplyCase replyCase(const ReplyOutcomeBase& outcome, bool saysNo);
/// The case of a reply whose operation is decided by one flag of its result (`flag`, as the record
/// mapped it): `saidNo` for false; for a flag left out or of another kind `unreadable`, since a field
/// that says nothing is never a "no".
ReplyCase flagReplyCase(const ReplyOutcomeBase& outcome, std::optional<bool> flag);

/// How a path ends.
enum class PathEnd {
    /// The screen's `next` runs: the operation goes on with what the reply left, or asks what follows.
    next,
    /// Nothing more: the screen stays as it was.
    stays,
    /// The message for 2 seconds over the screen, which stays.
    tells,
    /// The message for 2 seconds over the screen, which stays; its `next` runs at once.
    tellsThenNext,
    /// "Error", the message, "Retry" and "Cancel" (the screen's `retry` and `cancel`).
    errorAlert,
    /// The message for 2 seconds, then the screen is dismissed: the framework closes, the host is
    /// not told.
    closes,
    /// The framework is dismissed at once, then the host is told "SESSION_EXPIRED".
    sessionEnd,
    /// The fallback text for 2 seconds over the framework's screen on top, then dismissal and
    /// "SOMETHING_WENTWORNG" to the host.
    refusalEnd,
    /// Nothing shows; the screen's `cancel` runs: what waited for the reply lets go (a switch goes
    /// back, an action ends).
    letsGo,
    /// No reply of this case reaches the operation: how its reply is read never gives it.
    unreachable,
};

/// What "Cancel" of a path's error alert does. "Retry" always sends the same request again and goes
/// on as the first would have (the screen's `retry`).
enum class CancelEnd {
    /// The screen is dismissed: the framework closes and the host is not told.
    closes,
    /// The screen's `cancel` runs: what waited for the reply lets go; the screen stays.
    letsGo,
};

/// The console line a path prints first.
enum class PathLine {
    none,
    /// "Error in <handler> " followed by the client's error text, or by "Error in <handler>".
    errorIn,
    /// "Error in <handler> - " followed by the client's error text, or by "Error in <handler>".
    errorInDash,
    /// The path's text.
    text,
    /// The path's text followed by the reply as it decrypted ("nil" when it did not).
    textAndReply,
};

/// The message of a path's alert.
enum class PathMessage {
    none,
    /// "Something went wrong. please try again".
    fallback,
    /// The body as it arrived (an error object's `detailMessage`), or the fallback without one.
    body,
    /// The service's `detailMessage` (the error body's or the reply's error record), or the fallback.
    detailMessage,
    /// The service's `detailMessage`, or the path's message text.
    detailMessageOrText,
    /// The path's message text.
    text,
};

/// One cell of the table: what a screen shows for one operation and one case.
struct ReplyPath {
    PathEnd end = PathEnd::next;
    PathLine line = PathLine::none;
    PathMessage message = PathMessage::none;
    /// The console line of `PathLine::text` and `PathLine::textAndReply`, as it stands.
    std::string_view lineText = {};
    /// The message of `PathMessage::text` and `PathMessage::detailMessageOrText`, looked up in the
    /// language bundle.
    std::string_view messageText = {};
};

/// The path of `operation` for `replyCase`; a confirmed reply's path is `next`.
const ReplyPath& replyPath(CardOperation operation, ReplyCase replyCase);
/// What "Cancel" of `operation`'s error alert does.
CancelEnd cancelEnd(CardOperation operation);

/// What the screen lends a path.
struct PathActions {
    /// The error alert's "Retry": the same request again.
    std::function<void()> retry = {};
    /// What lets go of the reply's wait: run by "Cancel" when its row lets go, and by `letsGo`.
    std::function<void()> cancel = {};
    /// What follows a path that goes on.
    std::function<void()> next = {};
};

/// Takes the path of `operation` for `replyCase` on `screen`: its console line, then its end.
void takeReplyPath(const std::shared_ptr<ui::ViewController>& screen, CardOperation operation,
                   ReplyCase replyCase, const ReplyOutcomeBase& outcome, PathActions actions = {});

/// The same for the case of `outcome`; nothing for a confirmed reply.
void takeReplyPath(const std::shared_ptr<ui::ViewController>& screen, CardOperation operation,
                   const ReplyOutcomeBase& outcome, PathActions actions = {});

/// The path of `operation` for a reply the request layer dropped; `letGo` is what waited for it.
void takeDroppedPath(const std::shared_ptr<ui::ViewController>& screen, CardOperation operation,
                     std::function<void()> letGo);

/// The text a 200's body decrypted to, for console lines that show it; "nil" when it did not decrypt.
std::string replyTextOrNil(const ReplyOutcomeBase& outcome);

/// "Error in <name> " and the client's error text, or "Error in <name> Error in <name>" without one.
void printReplyError(std::string_view handlerName, const std::optional<std::string>& error);

/// `message` for 2 seconds, then `screen` is dismissed (closing the framework; the host is not told).
void showFailureAlert(const std::shared_ptr<ui::ViewController>& screen, const std::string& message);

/// The error object's message, any other body as it arrived, or the fallback text when none arrived.
std::string bodyOrFallback(const std::optional<std::string>& body);

/// 401: the framework of the screen is dismissed, then the host receives "SESSION_EXPIRED".
void endSession(const std::shared_ptr<ui::ViewController>& screen);

/// 403: the fallback text for 2 seconds on the framework's screen now on top (whichever screen asked),
/// then the framework's dismissal and "SOMETHING_WENTWORNG" to the host.
void endRefused(const std::shared_ptr<ui::ViewController>& screen);

/// The console line of a "fetchTransactions" reply that was not confirmed: "Error in fetchTransaction - "
/// and "the reply could not be read" for a reply that is not the record, otherwise (a record without
/// its result included) the client's error text or, without one, `fallback`.
void printTransactionsFailure(const ReplyOutcomeBase& outcome, std::string_view fallback);

} // namespace quelvarin
