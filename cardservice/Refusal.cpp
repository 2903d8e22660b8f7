/*
 * Gives each Refusal a status, a protocol error code and a message, all from one switch. statusOf
 * and refusalReply both read that switch, so the status they report for a refusal is always the
 * same.
 */
#include "cardservice/Refusal.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"

namespace cardservice {

namespace {

struct RefusalText {
    int status;
    std::string_view errorCode;
    std::string_view message;
};

RefusalText textOf(Refusal refusal) {
    namespace error = protocol::error;
    switch (refusal) {
    // Three refusals share 400 and kMalformedRequest; only the message tells a head, a framing and
    // a body fault apart.
    case Refusal::MalformedHead:
        return {400, error::kMalformedRequest, "The request head could not be read"};
    case Refusal::Framing:
        return {400, error::kMalformedRequest, "The request body's framing is not valid"};
    case Refusal::MalformedBody:
        return {400, error::kMalformedRequest, "The request body could not be read"};
    case Refusal::TooLarge:
        return {413, error::kTooLarge, "The request body is too large"};
    // 414, 431 and 408 still carry kMalformedRequest, so a client must read the status to tell
    // them apart.
    case Refusal::LongRequestLine:
        return {414, error::kMalformedRequest, "The request line is too long"};
    case Refusal::LargeHead:
        return {431, error::kMalformedRequest, "The request header is too large"};
    case Refusal::TimedOut:
        return {408, error::kMalformedRequest, "The request took too long"};
    // Busy is the only 503 and the only refusal with kBusy, and its message says that nothing was
    // carried out.
    case Refusal::Busy:
        return {503, error::kBusy, "The service is busy: the request was not carried out"};
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer; it
    // falls back to a generic 400.
    return {400, error::kMalformedRequest, "The request could not be read"};
}

} // namespace

int statusOf(Refusal refusal) {
    return textOf(refusal).status;
}

HttpReply refusalReply(Refusal refusal) {
    const RefusalText text = textOf(refusal);
    return HttpReply{text.status, errorBodyText(text.errorCode, text.message)};
}

} // namespace cardservice
