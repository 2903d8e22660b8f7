#include "Quelvarin/service/ReplyOutcome.h"

#include "Quelvarin/models/ErrorModel.h"
#include "foundation/Console.h"
#include "foundation/Text.h"
#include "net/HttpTypes.h"

namespace quelvarin {

namespace {

using foundation::Json;

bool endsSession(int status) {
    return status == 401 || status == 403;
}

/// Whether a text says something: present and more than blanks.
bool saysSomething(const std::optional<std::string>& text) {
    return text && !foundation::trimmed(*text).empty();
}

/// An error record that says something: an object with a field of text. Null fields, empty or blank
/// texts and an exception of another kind (a plain text the record does not read) refuse nothing.
std::optional<NuvExceptionModel> sayingException(const Json& value) {
    const auto exception = value.find("exception");
    if (exception == value.end() || !exception->is_object()) {
        return std::nullopt;
    }
    auto record = foundation::mapJSONObject<NuvExceptionModel>(*exception);
    if (!record) {
        return std::nullopt;
    }
    for (const auto* field : {&record->cause, &record->detailMessage, &record->shortMessage,
                              &record->errorCode, &record->localizedMessage, &record->message}) {
        if (saysSomething(*field)) {
            return record;
        }
    }
    return std::nullopt;
}

/// Whether a 200 without a body text was answered in full: the body was empty, not text or too large
/// (an unreadable reply). A connection that broke or timed out answered nothing.
bool arrivedWhole(const std::optional<std::string>& error) {
    return error == net::errorText::emptyBody || error == net::errorText::notText ||
           error == net::errorText::tooLarge;
}

ReplyOutcomeBase outcome(ReplyKind kind, int status) {
    ReplyOutcomeBase result;
    result.kind = kind;
    result.status = status;
    return result;
}

/// A readable 200 record: confirmed when it holds its result, whatever the result says, with an
/// exception that says something (for a record that has one) kept beside it; refused by that
/// exception without a result; unreadable otherwise, since a result left out says nothing either way.
ReplyOutcomeBase judgeRecord(const ReplyShape& shape, const Json& value) {
    const auto exception = shape.readsException ? sayingException(value) : std::nullopt;
    const auto result = value.find(shape.resultKey);
    if (result != value.end() && !result->is_null()) {
        auto confirmed = outcome(ReplyKind::confirmed, 200);
        if (exception) {
            confirmed.exceptionText =
                value.at("exception").dump(-1, ' ', false, Json::error_handler_t::replace);
            confirmed.exceptionMessage = sayingText(exception->detailMessage);
        }
        return confirmed;
    }
    if (exception) {
        auto refused = outcome(ReplyKind::refused, 200);
        refused.detailMessage = sayingText(exception->detailMessage);
        return refused;
    }
    auto unreadable = outcome(ReplyKind::unreadable, 200);
    unreadable.resultLeftOut = true;
    return unreadable;
}

/// A 200's body as its decrypted `text` reads: unreadable unless it is a JSON object.
ReplyOutcomeBase readRecord(const ReplyShape& shape, std::optional<crypto::SecretText> text,
                            std::optional<Json>& record) {
    auto value = text ? foundation::parseJson(*text, foundation::kRecordJsonLimits) : std::nullopt;
    auto judged =
        value && value->is_object() ? judgeRecord(shape, *value) : outcome(ReplyKind::unreadable, 200);
    if (judged.confirmed()) {
        record = std::move(value);
    }
    judged.plainText = std::move(text);
    return judged;
}

} // namespace

std::optional<std::string> sayingText(const std::optional<std::string>& text) {
    return saysSomething(text) ? text : std::nullopt;
}

bool holdsDecidingField(const NuvSetPinResponseModel& record) {
    return record.result && record.result->status;
}

bool holdsDecidingField(const OTPResponseModel& record) {
    return record.result && record.result->success;
}

bool holdsDecidingField(const NuvCardResponseModel& record) {
    return record.result && record.result->cardNo;
}

ReplyShape replyShape(std::string_view endPoint) {
    if (endPoint == "fetchTenantConfig") {
        return {.endPoint = endPoint, .resultKey = "preferenceConfig"};
    }
    if (endPoint == "setPreferences") {
        return {.endPoint = endPoint, .reading = ReplyReading::statusOnly, .endsSessionOn401Or403 = true};
    }
    if (endPoint == "block") {
        return {.endPoint = endPoint, .reading = ReplyReading::bodyOnly, .endsSessionOn401Or403 = true};
    }
    const bool ends = endPoint == "generateOTP" || endPoint == "cardDetails" ||
                      endPoint == "fetchPreferences" || endPoint == "setPin";
    return {.endPoint = endPoint, .endsSessionOn401Or403 = ends};
}

void settleJudgement(ReplyOutcomeBase& outcome, std::string_view endPoint, bool holdsResult, bool decides) {
    if (!outcome.exceptionText) {
        if (!holdsResult) {
            outcome.kind = ReplyKind::unreadable;
        }
        return;
    }
    if (decides) {
        // The result decides; what the service said beside it is kept where a developer looks.
        foundation::print("Exception beside the result of " + std::string(endPoint) + ": " +
                          *outcome.exceptionText);
        return;
    }
    outcome.kind = ReplyKind::refused;
    outcome.detailMessage = outcome.exceptionMessage;
}

ReplyOutcomeBase classifyReply(const ReplyShape& shape, const std::optional<std::string>& body,
                               const std::optional<std::string>& error, int status, const Decryption& decrypt,
                               std::optional<Json>& record) {
    record.reset();
    // A 200 is all that an operation read by status alone needs; the others need their body whole.
    const bool readsBody = shape.reading != ReplyReading::statusOnly;
    if (status == 0 || (status == 200 && readsBody && !body && !arrivedWhole(error))) {
        auto unanswered = outcome(ReplyKind::notAnswered, status);
        unanswered.error = error;
        unanswered.withoutBody = status == 200;
        return unanswered;
    }
    if (status != 200) {
        auto refused = outcome(shape.endsSessionOn401Or403 && endsSession(status) ? ReplyKind::sessionEnded
                                                                                  : ReplyKind::refused,
                               status);
        refused.body = body;
        refused.error = error;
        const auto errorBody = body ? foundation::mapJSONString<ErrorModel>(*body) : std::nullopt;
        refused.detailMessage = errorBody ? sayingText(errorBody->detailMessage) : std::nullopt;
        return refused;
    }
    const bool hasBody = body && !body->empty();
    switch (shape.reading) {
    case ReplyReading::statusOnly:
        return outcome(ReplyKind::confirmed, status);
    case ReplyReading::bodyOnly:
        break;
    case ReplyReading::record:
        if (hasBody) {
            return readRecord(shape, decrypt ? decrypt() : std::nullopt, record);
        }
        break;
    }
    auto judged = outcome(hasBody ? ReplyKind::confirmed : ReplyKind::unreadable, status);
    judged.withoutBody = !hasBody;
    judged.error = hasBody ? std::nullopt : error;
    return judged;
}

} // namespace quelvarin
