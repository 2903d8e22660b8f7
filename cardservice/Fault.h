#pragma once

#include "foundation/Json.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>

namespace cardservice {

/// A scripted misbehaviour of one operation. A forced status, a dropped connection, the
/// unauthenticated answer and a record of its own (a readable refusal, a reply without its result)
/// replace the operation (the issuer's state does not change); a spoiled body (not Base64, wrong key)
/// and a reshaped record (fields of its result left out or null, fields added beside it) come from
/// an operation that did run. The delay comes first in every case, so delays reorder replies.
struct Fault {
    enum class Kind {
        DelayOnly,       // the normal reply, late
        Status,          // `status` with `body` exactly as given (plain JSON error or empty)
        NotBase64,       // 200 whose body is not Base64
        WrongKey,        // 200 encrypted under a key the client does not hold
        Drop,            // the connection closes without any reply
        Unauthenticated, // 401 with a "WWW-Authenticate" challenge and an empty body
        Record,          // 200 with `record`, sealed like any reply, in place of the operation's own
        Reshaped,        // 200 with the operation's own record changed by `reshape`
    };

    Kind kind = Kind::Status;
    int status = 500;
    std::string body;
    /// The reply of a `Record` fault.
    foundation::Json record;
    /// What a `Reshaped` fault does to the operation's own record.
    std::function<void(foundation::Json&)> reshape;
    std::chrono::milliseconds delay{0};
    /// How many requests of the operation it still applies to; every request when empty.
    std::optional<int> times;
    /// How many requests of the operation are still answered as usual before it applies.
    int skipped = 0;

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
    /// The operation's own record with `reshape` applied to it.
    static Fault reshaped(std::function<void(foundation::Json&)> reshape);
    /// The operation's own reply with `fields` set beside what it holds.
    static Fault withAddedFields(foundation::Json fields);
    /// The operation's own reply with an "exception" whose fields are all null, as services that
    /// write every field of their error record send it beside a reply that refuses nothing.
    static Fault nullException();
    /// The operation's own record whose `result` lacks its "status".
    static Fault noStatus();
    /// The operation's own record whose `result` holds its "status" as text ("true" for true).
    static Fault statusAsText();
    /// The operation's own record with `result` an empty object.
    static Fault emptyResult();
    /// The operation's own record whose `result` object keeps only its first field, as the issuer
    /// writes them ("fetchPreferences": "atm").
    static Fault partialResult();
    /// The operation's own record with every field of its `result` object null.
    static Fault nullFields();

    /// The record a 200 of this fault carries in place of the operation's own; nothing for a fault
    /// that leaves the operation's record alone or sends none.
    std::optional<foundation::Json> replacedRecord() const;

    /// Chainable: the same fault for the next `count` requests only.
    Fault& once(int count = 1) {
        times = count;
        return *this;
    }
    Fault& after(std::chrono::milliseconds wait) {
        delay = wait;
        return *this;
    }
    /// Chainable: the operation's requests before the `request`th (from 1) are answered as usual.
    Fault& from(int request) {
        skipped = request > 1 ? request - 1 : 0;
        return *this;
    }
};

} // namespace cardservice
