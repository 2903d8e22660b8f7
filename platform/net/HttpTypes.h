#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace net {

/// How the parameters travel: a JSON object body, or (GET) nothing in the body.
enum class ParameterEncoding { json, url };

using Headers = std::vector<std::pair<std::string, std::string>>;

/// One HTTP request as the client's callers describe it.
struct Request {
    std::string url;
    std::string method = "POST";
    foundation::Json parameters = foundation::Json::object();
    ParameterEncoding encoding = ParameterEncoding::json;
    Headers headers; // in the order they are sent
    double timeout = 60;
};

/// What came back on the wire, before the client judges it.
struct RawResponse {
    int status = 0;                   // 0 when no HTTP response arrived
    std::string body;
    Headers headers;
    std::optional<std::string> error; // a transport failure's description (refused, timed out, TLS)
};

/// The reply asked for as text. On success `text` is set; on failure `error` holds the
/// failure's localised description. `status` is the HTTP status, 0 when no response arrived.
struct TextReply {
    std::optional<std::string> text;
    std::optional<std::string> error;
    int status = 0;
};

/// The reply asked for as a decoded JSON value (fragments allowed).
struct JsonReply {
    std::optional<foundation::Json> value;
    std::optional<std::string> error;
    int status = 0;
};

} // namespace net
