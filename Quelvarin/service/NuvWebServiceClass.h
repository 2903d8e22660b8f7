#pragma once

#include "Quelvarin/models/NuvBitUrlResponseModel.h"
#include "foundation/Json.h"
#include "net/HttpTypes.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quelvarin {

/// The one request layer of the framework. It keeps no state between calls and never interprets a
/// reply: it checks the network, shows the progress overlay, chooses the URL and headers from the
/// path, sends through the shared HTTP client and hands the outcome back on the main queue.
///
/// Without network it prints "No Internet" and does nothing else (no overlay, no completion); the
/// call's result tells the caller that nothing went out, so a screen can undo what it showed. A
/// client failure whose description is "Unauthenticated." is dropped without a completion. The
/// service URL of the special paths is sent whole, with "?" written "%3F" and "|" written "%7C"; a URL
/// that is neither https nor http on a loopback host is not sent (it fails as an unsupported URL).
class NuvWebServiceClass {
public:
    /// The reply body as text (any status) and no error, or no body and the client's error text;
    /// then the HTTP status, 0 when no response arrived.
    using Completion =
        std::function<void(std::optional<std::string> reply, std::optional<std::string> error, int status)>;
    /// The "bitUrl" reply: its mapped record (none when the JSON is not an object), the error text,
    /// the status, and the decoded JSON itself only when the path was the empty text.
    using JSONCompletion =
        std::function<void(std::optional<NuvBitUrlResponseModel> record, std::optional<std::string> error,
                           int status, std::optional<foundation::Json> json)>;

    static NuvWebServiceClass& shared();

    /// Whether a service URL may carry card data: once escaped as it is sent, https, or http to a
    /// loopback host.
    static bool isPermittedServiceUrl(const std::optional<std::string>& urlString);

    /// Sends one request and returns at once: true when it went out (`completion` then runs at most
    /// once, on the main queue), false when there was no network (the completion never runs).
    /// `onDropped` runs on the main queue in place of the completion when the reply is dropped
    /// ("Unauthenticated."), so a caller can undo what it showed for the request.
    /// `parameters` (a JSON object) go as the JSON body, or for GET as a hand-built, percent-encoded
    /// query. On the special paths (empty, "fetchTransactions", "generateEntityId") the URL is
    /// `urlString` and the first pair of `headers` is added; elsewhere both are ignored and the path
    /// is appended to the card service's base address (a KYC registration URL is used as it is).
    bool request(std::string_view path, std::string_view method, std::optional<foundation::Json> parameters,
                 std::optional<net::Headers> headers, std::optional<std::string> urlString,
                 Completion completion, std::function<void()> onDropped = {});

    /// The same for the plain "bitUrl" call, with the reply decoded as JSON, and the same result. Its
    /// special paths are the empty text and "generateEntityId"; both KYC URLs are used as they are.
    bool requestJSON(std::string_view path, std::string_view method,
                     std::optional<foundation::Json> parameters, std::optional<net::Headers> headers,
                     std::optional<std::string> urlString, JSONCompletion completion);
};

} // namespace quelvarin
