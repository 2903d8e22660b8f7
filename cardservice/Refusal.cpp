#include "cardservice/Refusal.h"

#include "cardservice/ErrorBody.h"
#include "cardservice/Protocol.h"

namespace cardservice {

std::string refusalText(Refusal refusal) {
    const auto text = [](int status, const char* reason, const char* message) {
        const std::string body = errorBodyText(protocol::error::kMalformedRequest, message);
        return "HTTP/1.1 " + std::to_string(status) + " " + reason +
               "\r\nConnection: close\r\nContent-Type: application/json\r\nContent-Length: " +
               std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    switch (refusal) {
    case Refusal::LongRequestLine:
        return text(414, "URI Too Long", "The request line is too long");
    case Refusal::LargeHead:
        return text(431, "Request Header Fields Too Large", "The request header is too large");
    case Refusal::LongChunkLine:
        return text(400, "Bad Request", "A chunk size line is too long");
    case Refusal::FoldedHeader:
        return text(400, "Bad Request", "A header line is folded");
    case Refusal::TimedOut:
        return text(408, "Request Timeout", "The request took too long");
    }
    return text(400, "Bad Request", "The request could not be read");
}

} // namespace cardservice
