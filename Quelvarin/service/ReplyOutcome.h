#pragma once

#include "Quelvarin/models/NuvCardResponseModel.h"
#include "Quelvarin/models/NuvExceptionModel.h"
#include "Quelvarin/models/NuvSetPinResponseModel.h"
#include "Quelvarin/models/OTPResponseModel.h"
#include "crypto/SecretText.h"
#include "foundation/JsonMapper.h"

#include <concepts>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// What one card-service reply means, decided in one place for every screen. A screen changes what
// it shows only on `confirmed`; every other kind keeps the last confirmed state and takes the
// operation's own path for it (Quelvarin/views/CardServiceReplies.h).

namespace quelvarin {

enum class ReplyKind {
    /// 200 with what the operation reads (or, for an operation whose reply is not read, 200 alone).
    confirmed,
    /// The service said no: a status other than 200, or, where the record has the error record, a
    /// readable record whose "exception" says something (a field of text beyond blanks) and whose
    /// result does not hold what the operation decides on.
    refused,
    /// A 200 whose body is missing where one is needed, is not Base64, is under another key, is not
    /// the record, or is a record that lacks the result the operation reads or holds it in another
    /// kind: a field left out says nothing, never a "no".
    unreadable,
    /// No reply arrived: the connection closed, the time ran out, or the client failed.
    notAnswered,
    /// 401 or 403 to an operation whose refusal of the session ends the framework.
    sessionEnded,
};

/// How an operation's 200 reply is read.
enum class ReplyReading {
    /// Decrypted and mapped; a record must carry the result.
    record,
    /// Not read: any 200 that brings a body is success.
    bodyOnly,
    /// Not read: a 200 is success with or without a body.
    statusOnly,
};

/// How the replies of one card-service operation are judged.
struct ReplyShape {
    /// The operation, as the console names it.
    std::string_view endPoint = {};
    ReplyReading reading = ReplyReading::record;
    /// The key of the record that holds what the operation reads.
    std::string_view resultKey = "result";
    /// Whether 401 and 403 end the framework (otherwise they are refusals the screen reads).
    bool endsSessionOn401Or403 = false;
    /// Whether the record has the error record ("exception"), whose text refuses a reply whose result
    /// does not decide.
    bool readsException = false;
};

/// The shape of `endPoint`'s replies: "setPreferences" is read by status alone, "block" by status and
/// the presence of a body; "fetchTenantConfig" reads "preferenceConfig", every other operation
/// "result". "generateOTP", "cardDetails", "fetchPreferences", "setPreferences", "block" and "setPin"
/// end the framework on 401 and 403.
ReplyShape replyShape(std::string_view endPoint);

/// A record for operations whose 200 reply is not read.
struct NoRecord {
    void mapping(foundation::Mapper&) {}
};

/// The kind of a reply, with what a failure path needs.
struct ReplyOutcomeBase {
    ReplyKind kind = ReplyKind::notAnswered;
    /// The HTTP status; 0 when no response arrived.
    int status = 0;
    /// The body as it arrived, for a status other than 200 only (a plain JSON error body, or any
    /// text); nothing otherwise.
    std::optional<std::string> body;
    /// The client's error text when no body arrived.
    std::optional<std::string> error;
    /// The service's own words for a refusal: the error body's or the exception's "detailMessage",
    /// when it is more than blanks.
    std::optional<std::string> detailMessage;
    /// A 200 that brought no body (none, an empty one, or one that is not text).
    bool withoutBody = false;
    /// A 200 whose readable record leaves out the result the operation reads (or sends it as null).
    bool resultLeftOut = false;
    /// The text a 200's body decrypted to; nothing when it did not decrypt or was not read.
    std::optional<crypto::SecretText> plainText;
    /// An error record ("exception") that says something beside the result of a confirmed reply, as
    /// it came (JSON text): the result decides where it holds what the operation decides on, and the
    /// record goes to the console; otherwise it refuses (`settleJudgement`).
    std::optional<std::string> exceptionText;
    /// That record's "detailMessage", when it says something: the words of the refusal it may become.
    std::optional<std::string> exceptionMessage;

    bool confirmed() const { return kind == ReplyKind::confirmed; }
};

/// A reply's outcome and, when it is confirmed, its record (for `NoRecord`, never a record).
template <class R = NoRecord>
struct ReplyOutcome : ReplyOutcomeBase {
    std::optional<R> record;
};

/// Whether a record carries the error record of the card-service replies.
template <class R>
constexpr bool hasExceptionRecord = requires(const R& record) {
    requires std::same_as<decltype(record.exception), std::optional<NuvExceptionModel>>;
};

/// Whether a mapped record holds what its operation reads (its `result`, or the tenant
/// configuration's `preferenceConfig`) in the kind the record expects. A confirmed record always does.
template <class R>
bool holdsResult(const R& record) {
    if constexpr (requires { record.result.has_value(); }) {
        return record.result.has_value();
    } else if constexpr (requires { record.preferenceConfig.has_value(); }) {
        return record.preferenceConfig.has_value();
    } else {
        return true;
    }
}

/// Whether a confirmed record's result holds the field its operation decides on, in the kind the
/// record reads it: the result itself, and within it `status` of "setPin" and `success` of
/// "generateOTP" (flags) and the card number of "cardDetails".
template <class R>
bool holdsDecidingField(const R& record) {
    return holdsResult(record);
}
bool holdsDecidingField(const NuvSetPinResponseModel& record);
bool holdsDecidingField(const OTPResponseModel& record);
bool holdsDecidingField(const NuvCardResponseModel& record);

/// The text when it says something (more than blanks); nothing otherwise.
std::optional<std::string> sayingText(const std::optional<std::string>& text);

/// The plain text of a 200's body; nothing when it cannot be decrypted.
using Decryption = std::function<std::optional<crypto::SecretText>()>;

/// The one judgement of a reply as the request layer's completion delivers it (`body`, `error`,
/// `status`). `decrypt` runs only for a 200 whose record is read and that brought a body, once: its
/// text is kept in `plainText`. A confirmed record's decoded JSON object is left in `record` (emptied
/// otherwise). "status" refuses nothing: a result that says no is the operation's to read. An
/// error record beside a result is kept for `settleJudgement`; without a result it refuses.
ReplyOutcomeBase classifyReply(const ReplyShape& shape, const std::optional<std::string>& body,
                               const std::optional<std::string>& error, int status, const Decryption& decrypt,
                               std::optional<foundation::Json>& record);

/// A confirmed outcome once its record is mapped: a result not of the record's kind (`holdsResult`
/// false) says nothing, unless an error record beside it refuses. With an error record that says
/// something, a result that holds what the operation decides on (`decides`) decides, and the record
/// goes to the console line; otherwise the record refuses, with its words.
void settleJudgement(ReplyOutcomeBase& outcome, std::string_view endPoint, bool holdsResult, bool decides);

/// The same for a mapped record, which a reply that is no longer confirmed drops.
template <class R>
void settleJudgement(ReplyOutcome<R>& outcome, std::string_view endPoint) {
    const bool held = holdsResult(*outcome.record);
    settleJudgement(outcome, endPoint, held, held && holdsDecidingField(*outcome.record));
    if (!outcome.confirmed()) {
        outcome.record.reset();
    }
}

} // namespace quelvarin
