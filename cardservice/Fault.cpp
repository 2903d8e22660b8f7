#include "cardservice/Fault.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"

namespace cardservice {

namespace {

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
    Fault fault = ofKind(Kind::Added, 200);
    fault.added = std::move(fields);
    return fault;
}

Fault Fault::nullException() {
    return withAddedFields(
        foundation::Json{{"exception", {{"detailMessage", nullptr}, {"errorCode", nullptr}}}});
}

foundation::Json Fault::amended(foundation::Json reply) const {
    if (kind == Kind::Added && reply.is_object() && added.is_object()) {
        for (const auto& [key, value] : added.items()) {
            reply[key] = value;
        }
    }
    return reply;
}

std::optional<foundation::Json> Fault::replacedRecord() const {
    return kind == Kind::Record ? std::optional(record) : std::nullopt;
}

} // namespace cardservice
