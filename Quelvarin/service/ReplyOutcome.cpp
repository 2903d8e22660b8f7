#include "Quelvarin/service/ReplyOutcome.h"

#include "Quelvarin/models/ErrorModel.h"
#include "net/HttpTypes.h"

namespace quelvarin {

namespace {

using foundation::Json;

bool endsSession(int status) {
    return status == 401 || status == 403;
}

/// A value that says something: not null, not an empty text, list or object.
bool carries(const Json& value) {
    if (value.is_string()) {
        return !value.get_ref<const std::string&>().empty();
    }
    return !value.is_null() && !((value.is_array() || value.is_object()) && value.empty());
}

bool saysFalse(const Json& object) {
    const auto found = object.find("status");
    return found != object.end() && found->is_boolean() && !found->get<bool>();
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

/// A readable 200 record: refused when it carries an exception, "status" false (on itself or on its
/// result) or lacks its result; confirmed otherwise.
ReplyOutcomeBase judgeRecord(const ReplyShape& shape, const Json& value) {
    auto judged = outcome(ReplyKind::refused, 200);
    if (const auto exception = value.find("exception"); exception != value.end() && carries(*exception)) {
        if (exception->is_object()) {
            judged.detailMessage = foundation::mapJSONObject<ErrorModel>(*exception)->detailMessage;
        }
        return judged;
    }
    const auto result = value.find(shape.resultKey);
    if (saysFalse(value) || result == value.end() || result->is_null() ||
        (result->is_object() && saysFalse(*result))) {
        return judged;
    }
    judged.kind = ReplyKind::confirmed;
    return judged;
}

} // namespace

ReplyShape replyShape(std::string_view endPoint) {
    if (endPoint == "fetchTenantConfig") {
        return {.resultKey = "preferenceConfig"};
    }
    if (endPoint == "setPreferences") {
        return {.reading = ReplyReading::statusOnly, .endsSessionOn401Or403 = true};
    }
    if (endPoint == "block") {
        return {.reading = ReplyReading::bodyOnly, .endsSessionOn401Or403 = true};
    }
    const bool ends = endPoint == "generateOTP" || endPoint == "cardDetails" ||
                      endPoint == "fetchPreferences" || endPoint == "setPin";
    return {.endsSessionOn401Or403 = ends};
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
        return unanswered;
    }
    if (status != 200) {
        auto refused = outcome(shape.endsSessionOn401Or403 && endsSession(status) ? ReplyKind::sessionEnded
                                                                                  : ReplyKind::refused,
                               status);
        refused.body = body;
        refused.error = error;
        const auto errorBody = body ? foundation::mapJSONString<ErrorModel>(*body) : std::nullopt;
        refused.detailMessage = errorBody ? errorBody->detailMessage : std::nullopt;
        return refused;
    }
    const bool hasBody = body && !body->empty();
    switch (shape.reading) {
    case ReplyReading::statusOnly:
        return outcome(ReplyKind::confirmed, status);
    case ReplyReading::bodyOnly:
        return outcome(hasBody ? ReplyKind::confirmed : ReplyKind::unreadable, status);
    case ReplyReading::record:
        break;
    }
    const auto text = hasBody && decrypt ? decrypt() : std::nullopt;
    auto value = text ? foundation::parseJson(*text, foundation::kRecordJsonLimits) : std::nullopt;
    if (!value || !value->is_object()) {
        return outcome(ReplyKind::unreadable, status);
    }
    auto judged = judgeRecord(shape, *value);
    if (judged.confirmed()) {
        record = std::move(value);
    }
    return judged;
}

} // namespace quelvarin
