#pragma once

#include "cardservice/HttpExchange.h"

namespace cardservice {

/// Why the server refused a request before a handler could answer it.
enum class Refusal {
    MalformedHead,   ///< 400: the head is not HTTP/1.1 as the parser reads it
    Framing,         ///< 400: no reading of the body's framing can be trusted to agree with another's
    MalformedBody,   ///< 400: the body ended early or its chunks are not valid
    TooLarge,        ///< 413: the body is (or declares itself) larger than the limit
    LongRequestLine, ///< 414: the request line alone passes the head's limit
    LargeHead,       ///< 431: the header block passes the head's limit
    TimedOut,        ///< 408: the request (head or body) did not arrive in its time
    Busy,            ///< 503: read whole, the request found no place to be carried out in its time
};

int statusOf(Refusal refusal);
/// The reply that refuses a request (its connection then closes).
HttpReply refusalReply(Refusal refusal);

} // namespace cardservice
