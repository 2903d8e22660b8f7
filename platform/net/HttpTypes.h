#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace net::inline quelvarin_platform {

/// How the parameters travel: a JSON object body, or (GET) nothing in the body.
enum class ParameterEncoding { json, url };

using Headers = std::vector<std::pair<std::string, std::string>>;

/// The value of the first header called `name`, compared without regard to case.
std::optional<std::string> headerValue(const Headers& headers, std::string_view name);

/// One HTTP request as the client's callers describe it.
struct Request {
    std::string url;
    std::string method = "POST";
    foundation::Json parameters = foundation::Json::object();
    ParameterEncoding encoding = ParameterEncoding::json;
    Headers headers; // in the order they are sent
    double timeout = 60;
};

/// A request as it goes on the wire: what the client built from a `Request`.
struct WireRequest {
    std::string url;
    std::string method = "POST";
    Headers headers;                 // in the order they are sent
    std::optional<std::string> body; // none: the request carries no body at all
    double timeout = 60;             // seconds for the whole exchange
};

/// What came back on the wire, before the client judges it.
struct RawResponse {
    int status = 0; // 0 when no HTTP response arrived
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

/// The failure descriptions the client and its transports report. They are fixed texts: none
/// carries the URL (it holds a secret token) or any part of a body.
namespace errorText {
/// No connection could be made (refused, unreachable).
inline constexpr const char* cannotConnect = "Could not connect to the server.";
/// The exchange did not finish within the request's timeout (or the connect timeout).
inline constexpr const char* timedOut = "The request timed out.";
/// The host name did not resolve.
inline constexpr const char* cannotFindHost = "A server with the specified hostname could not be found.";
/// The TLS handshake failed, the peer's certificate was not trusted or did not match the host.
inline constexpr const char* secureConnectionFailed =
    "An SSL error has occurred and a secure connection to the server cannot be made.";
/// An empty or unparsable URL, or a scheme other than http and https; nothing is sent.
inline constexpr const char* unsupportedURL = "unsupported URL";
/// The connection broke before a whole response arrived.
inline constexpr const char* connectionLost = "The network connection was lost.";
/// The reply's body is larger than the transport accepts; what arrived is dropped.
inline constexpr const char* tooLarge = "The response exceeds the maximum size.";
/// Any other transport failure.
inline constexpr const char* unknown = "An unknown error occurred.";
/// A 401 with a "WWW-Authenticate" challenge and no body: a challenge the client cannot answer.
inline constexpr const char* unauthenticated = "Unauthenticated.";
/// An empty body where one was expected (every status but 204 and 205, every method but HEAD).
inline constexpr const char* emptyBody =
    "Response could not be serialized, input data was nil or zero length.";
/// The body asked for as text is not valid UTF-8.
inline constexpr const char* notText =
    "Response could not be serialized, input data is not valid UTF-8 text.";
/// The body asked for as JSON does not parse.
inline constexpr const char* notJson = "Response could not be serialized, input data is not valid JSON.";
/// The parameters have no JSON form (a text that is not UTF-8, a NaN); nothing is sent.
inline constexpr const char* parametersNotEncodable = "The parameters could not be encoded as JSON.";
/// The method is not an HTTP token, or a header name or value could break the request's framing.
inline constexpr const char* malformedRequest = "The request's method or headers are not valid.";
} // namespace errorText

} // namespace net::inline quelvarin_platform
