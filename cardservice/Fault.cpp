/*
 * Builds `Fault` values through small factories, each starting from `ofKind`, which sets the kind
 * and status and leaves every other field at its default. A `Record` fault carries a JSON reply
 * that replaces the operation's own. A `Reshaped` fault carries a function that edits the
 * operation's own reply. `refused` and `noResult` are built on `withRecord`, and `nullException`
 * goes through `withAddedFields` to `reshaped`.
 */
#include "cardservice/Fault.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"

namespace cardservice {

namespace {

// The body, record and reshape stay empty, the delay stays zero, `times` stays unset (every
// request) and `skipped` stays 0, until a factory or a chained call changes them.
Fault ofKind(Fault::Kind kind, int status) {
    Fault fault;
    fault.kind = kind;
    fault.status = status;
    return fault;
}

} // namespace

Fault Fault::error(int status, const std::string& errorCode, const std::string& detailMessage) {
    Fault fault = ofKind(Kind::Status, status);
    fault.body = errorBodyText(errorCode, detailMessage);
    return fault;
}

Fault Fault::emptyBody(int status) {
    return ofKind(Kind::Status, status);
}

Fault Fault::delayed(std::chrono::milliseconds delay) {
    Fault fault = ofKind(Kind::DelayOnly, 200);
    fault.delay = delay;
    return fault;
}

Fault Fault::notBase64() {
    return ofKind(Kind::NotBase64, 200);
}

Fault Fault::wrongKey() {
    return ofKind(Kind::WrongKey, 200);
}

Fault Fault::drop() {
    // Status 0 because no reply is sent at all.
    return ofKind(Kind::Drop, 0);
}

Fault Fault::unauthenticated() {
    return ofKind(Kind::Unauthenticated, 401);
}

Fault Fault::withRecord(foundation::Json reply) {
    Fault fault = ofKind(Kind::Record, 200);
    fault.record = std::move(reply);
    return fault;
}

Fault Fault::refused() {
    return withRecord(foundation::Json{{"status", false},
                                       {"exception",
                                        {{"errorCode", protocol::error::kForced},
                                         {"detailMessage", "The card service refused the request"}}}});
}

Fault Fault::noResult() {
    // No "result" (nor the tenant configuration's "preferenceConfig"), nothing that refuses.
    return withRecord(foundation::Json::object());
}

Fault Fault::withAddedFields(foundation::Json fields) {
    return reshaped([fields = std::move(fields)](foundation::Json& reply) {
        // When either the reply or `fields` is not an object, the reply is left unchanged. Keys
        // the reply already holds are overwritten by the added ones.
        if (reply.is_object() && fields.is_object()) {
            for (const auto& [key, value] : fields.items()) {
                reply[key] = value;
            }
        }
    });
}

Fault Fault::nullException() {
    return withAddedFields(
        foundation::Json{{"exception", {{"detailMessage", nullptr}, {"errorCode", nullptr}}}});
}

Fault Fault::reshaped(std::function<void(foundation::Json&)> reshape) {
    Fault fault = ofKind(Kind::Reshaped, 200);
    fault.reshape = std::move(reshape);
    return fault;
}

Fault Fault::noStatus() {
    return reshaped([](foundation::Json& reply) {
        if (const auto result = reply.find("result"); result != reply.end() && result->is_object()) {
            // Erasing a key the result lacks leaves it unchanged.
            result->erase("status");
        }
    });
}

Fault Fault::statusAsText() {
    return reshaped([](foundation::Json& reply) {
        const auto result = reply.find("result");
        if (result == reply.end() || !result->is_object()) {
            return;
        }
        // `dump` writes the JSON text of the value, so true becomes "true" and 1 becomes "1". A
        // status that is already a string is left as it is.
        if (const auto status = result->find("status"); status != result->end() && !status->is_string()) {
            *status = status->dump();
        }
    });
}

Fault Fault::emptyResult() {
    // The result is set even when the reply had none, and whatever it held before is replaced.
    return reshaped([](foundation::Json& reply) { reply["result"] = foundation::Json::object(); });
}

Fault Fault::partialResult() {
    return reshaped([](foundation::Json& reply) {
        const auto result = reply.find("result");
        // The empty check is needed because an empty object has no first field to keep. An absent
        // or non-object result is also left unchanged.
        if (result == reply.end() || !result->is_object() || result->empty()) {
            return;
        }
        // The fields keep the order the issuer writes them in: the first is the same in every reply.
        foundation::Json kept = foundation::Json::object();
        // A new object is built, so for {"fetchPreferences": "atm", "other": 1} the result becomes
        // {"fetchPreferences": "atm"}.
        kept[result->begin().key()] = result->begin().value();
        *result = std::move(kept);
    });
}

Fault Fault::nullFields() {
    return reshaped([](foundation::Json& reply) {
        if (const auto result = reply.find("result"); result != reply.end() && result->is_object()) {
            // Keys are kept and only their values become null.
            for (auto& field : result->items()) {
                field.value() = nullptr;
            }
        }
    });
}

std::optional<foundation::Json> Fault::replacedRecord() const {
    // Only `Record` faults answer, with a copy of `record`. Any other kind gives nothing, whatever
    // `record` holds.
    return kind == Kind::Record ? std::optional(record) : std::nullopt;
}

} // namespace cardservice
