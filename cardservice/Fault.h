#pragma once

#include "foundation/Json.h"

#include <chrono>
#include <optional>
#include <string>

namespace cardservice {

/// A scripted misbehaviour of one operation. A forced status, a dropped connection, the
/// unauthenticated answer and a record of its own (a readable refusal, a reply without its result)
/// replace the operation (the issuer's state does not change); a spoiled body (not Base64, wrong key)
/// and added fields come from an operation that did run. The delay comes first in
/// every case, so delays reorder replies.
struct Fault {
    enum class Kind {
        DelayOnly,       // the normal reply, late
        Status,          // `status` with `body` exactly as given (plain JSON error or empty)
        NotBase64,       // 200 whose body is not Base64
        WrongKey,        // 200 encrypted under a key the client does not hold
        Drop,            // the connection closes without any reply
        Unauthenticated, // 401 with a "WWW-Authenticate" challenge and an empty body
        Record,          // 200 with `record`, sealed like any reply, in place of the operation's own
        Added,           // the operation's own 200 reply with the fields of `added` set beside its own
    };

    Kind kind = Kind::Status;
    int status = 500;
    std::string body;
    /// The reply of a `Record` fault.
    foundation::Json record;
    /// The fields an `Added` fault sets on the operation's reply (replacing any of the same name).
    foundation::Json added;
    std::chrono::milliseconds delay{0};
    /// How many requests of the operation it still applies to; every request when empty.
    std::optional<int> times;

    /// `status` with the plain JSON error body {"errorCode", "detailMessage"}.
    static Fault error(int status, const std::string& errorCode, const std::string& detailMessage);
    /// `status` with an empty body.
    static Fault emptyBody(int status);
    static Fault delayed(std::chrono::milliseconds delay);
    static Fault notBase64();
    static Fault wrongKey();
    static Fault drop();
    static Fault unauthenticated();
    /// 200 with `reply` in place of the operation's own record.
    static Fault withRecord(foundation::Json reply);
    /// A readable refusal: "status" false and an "exception" with a detail message.
    static Fault refused();
    /// A readable reply that lacks the result the operation reads and refuses nothing.
    static Fault noResult();
    /// The operation's own reply with `fields` set beside what it holds.
    static Fault withAddedFields(foundation::Json fields);
    /// The operation's own reply with an "exception" whose fields are all null, as services that
    /// write every field of their error record send it beside a reply that refuses nothing.
    static Fault nullException();

    /// The record a 200 of this fault carries in place of the operation's own; nothing for a fault
    /// that leaves the operation's record alone or sends none.
    std::optional<foundation::Json> replacedRecord() const;
    /// `reply` as this fault sends it: with the added fields for an `Added` fault (when it is an
    /// object), unchanged otherwise.
    foundation::Json amended(foundation::Json reply) const;

    /// Chainable: the same fault for the next `count` requests only.
    Fault& once(int count = 1) {
        times = count;
        return *this;
    }
    Fault& after(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
};

} // namespace cardservice
