/*
 * Turns a path, method, parameters and headers into an HTTP request, sends it through the shared
 * client and routes the reply to a completion. Both entry points run `prepare` (network check,
 * progress overlay, URL and headers), then `send`, which refuses URLs that are neither https nor
 * loopback http, then a handler that dismisses the overlay and shapes the reply. Text requests
 * feed a `Completion`; JSON requests are mapped into the "bitUrl" record. A reply whose error text
 * marks an unanswerable challenge never reaches the completion; a text request runs its
 * `onDropped` instead, when given.
 */
#include "Quelvarin/service/NuvWebServiceClass.h"

#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/service/NetworkConnection.h"
#include "Quelvarin/service/ServicePaths.h"
#include "Quelvarin/service/ServiceSettings.h"
#include "dispatch/RunLoop.h"
#include "foundation/Console.h"
#include "foundation/Shared.h"
#include "foundation/Text.h"
#include "foundation/Url.h"
#include "hud/ProgressOverlay.h"
#include "net/HttpClient.h"

#include <arpa/inet.h>

#include <algorithm>
#include <array>
#include <cstdio>

namespace quelvarin {

namespace {

using foundation::Json;

// Lets `prepare` tell the two entry points apart, since they treat the OTP and transactions paths
// differently.
enum class Variant { text, json };

bool isLoopbackHost(std::string host) {
    host = foundation::lowercased(host);
    // A bracketed IPv6 host such as "[::1]" is unwrapped before parsing; "[]" is too short and
    // stays as it is.
    if (host.size() > 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    }
    if (host == "localhost") {
        return true;
    }
    in_addr v4{};
    if (inet_pton(AF_INET, host.c_str(), &v4) == 1) {
        return (ntohl(v4.s_addr) >> 24) == 127;
    }
    in6_addr v6{};
    return inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

/// Card data and the token travel in these requests: only https, or plain http that never leaves the
/// machine, may carry them.
bool isPermittedServiceUrl(const std::string& url) {
    const auto parsed = foundation::Url::make(url);
    // A URL with no host is refused, even under https.
    if (!parsed || !parsed->host()) {
        return false;
    }
    const std::string scheme = foundation::lowercased(parsed->scheme());
    // The scheme is compared without regard to case, so "HTTPS" passes.
    return scheme == "https" || (scheme == "http" && isLoopbackHost(*parsed->host()));
}

/// The service URL as the card service expects it: "?" and "|" escaped, the token kept in it.
std::string escapedServiceUrl(const std::optional<std::string>& urlString) {
    return foundation::replacingOccurrences(
        foundation::replacingOccurrences(urlString.value_or(""), "?", "%3F"), "|", "%7C");
}

/// RFC 3986: everything but the unreserved characters is percent-encoded.
std::string percentEncoded(std::string_view text) {
    std::string encoded;
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            encoded.push_back(static_cast<char>(c));
        } else {
            std::array<char, 4> escape{};
            // snprintf writes three characters plus the terminator (a space becomes "%20"); only
            // the three are appended.
            std::snprintf(escape.data(), escape.size(), "%%%02X", c);
            encoded.append(escape.data(), 3);
        }
    }
    return encoded;
}

/// "key=value&..." in the dictionary's order; a text value as it is, any other as its JSON text.
std::string queryText(const Json& parameters) {
    std::string query;
    if (!parameters.is_object()) {
        return query;
    }
    for (const auto& [key, value] : parameters.items()) {
        const std::string text =
            value.is_string() ? value.get<std::string>() : foundation::jsonText(value).value_or("");
        query += percentEncoded(key) + "=" + percentEncoded(text) + "&";
    }
    if (!query.empty()) {
        // Drops the "&" the loop leaves at the end, so {"a":"1","b":"x y"} gives "a=1&b=x%20y".
        query.pop_back();
    }
    return query;
}

/// The request that a path, its arguments and the settings give; nothing (after "No Internet") when
/// there is no network. Shows the overlay otherwise.
std::optional<net::Request> prepare(std::string_view path, std::string_view method,
                                    const std::optional<Json>& parameters,
                                    const std::optional<net::Headers>& headers,
                                    const std::optional<std::string>& urlString, Variant variant) {
    // Checked before the overlay is shown, so a false return never leaves the overlay up.
    if (!isConnectedToNetwork()) {
        foundation::print("No Internet");
        return std::nullopt;
    }
    hud::ProgressOverlay::shared().show("Loading");

    const auto& settings = ServiceSettings::shared();
    // KYC paths are full URLs used as they are; the OTP path counts as KYC only for JSON requests.
    const bool kyc =
        path == settings.kycRegistrationURL() || (variant == Variant::json && path == settings.kycOtpURL());
    net::Request request;
    request.method = std::string(method);
    request.url = kyc ? std::string(path) : settings.baseURL + std::string(path);

    const auto tenant = NuvCDProtocol::shared()->nuvTenantName();
    if (tenant) {
        // The tenant name goes out as "TENANT" on every request, and again as "partnerId" on KYC
        // ones.
        request.headers.emplace_back("TENANT", *tenant);
    }
    request.headers.emplace_back("Content-Type", "application/json");
    if (kyc) {
        if (settings.kycBasicCredentials) {
            request.headers.emplace_back("partnerToken", *settings.kycBasicCredentials);
        }
        if (tenant) {
            request.headers.emplace_back("partnerId", *tenant);
        }
    }

    // For the empty path, the entity-id path and text requests to the transactions path, the URL
    // becomes the escaped service URL and only the first caller header is kept; every other path
    // ignores the caller's headers.
    const bool special = path == emptyPath || path == generateEntityIdPath ||
                         (variant == Variant::text && path == fetchTransactionsPath);
    if (special) {
        request.url = escapedServiceUrl(urlString);
        if (headers && !headers->empty()) {
            request.headers.push_back(headers->front());
        }
    }

    // GET appends the parameters as a query after whatever URL was built; other methods hand them
    // to the client as request parameters, an empty object when there are none.
    if (method == "GET") {
        request.encoding = net::ParameterEncoding::url;
        if (parameters) {
            request.url += "?" + queryText(*parameters);
        }
    } else {
        request.parameters = parameters.value_or(Json::object());
    }
    return request;
}

/// A failure the client reports with this text is a challenge the framework cannot answer; the
/// caller hears nothing of it.
bool isDropped(const std::optional<std::string>& error) {
    return error == net::errorText::unauthenticated;
}

/// Sends through the shared client, or fails at once (on the next turn, as the client would) when
/// the URL may not carry a request.
template <class Reply>
void send(const net::Request& request, std::function<void(Reply)> handler,
          void (net::HttpClient::*operation)(const net::Request&, std::function<void(Reply)>)) {
    // The refusal is queued on the main queue so the handler runs later, as a real reply would,
    // never inside this call.
    if (!isPermittedServiceUrl(request.url)) {
        dispatch::main().async([handler = std::move(handler)] {
            handler(Reply{std::nullopt, std::string(net::errorText::unsupportedURL), 0});
        });
        return;
    }
    (net::HttpClient::shared().*operation)(request, std::move(handler));
}

void handleTextResponse(net::TextReply reply, const NuvWebServiceClass::Completion& completion,
                        const std::function<void()>& onDropped) {
    hud::ProgressOverlay::shared().dismiss();
    // A dropped reply skips the completion; `onDropped` runs only if given, and the overlay is
    // dismissed either way.
    if (!reply.text && isDropped(reply.error)) {
        if (onDropped) {
            onDropped();
        }
        return;
    }
    if (completion) {
        // Text present means success even if the client also reported an error; absent text with
        // no error text gets the unknown-error text, so the completion always sees one of the two.
        const auto error =
            reply.text ? std::nullopt : std::optional(reply.error.value_or(net::errorText::unknown));
        completion(std::move(reply.text), error, reply.status);
    }
}

/// The "bitUrl" reply mapped into its record; the decoded value itself goes back only when the
/// request's path was the empty text.
void handleBitUrlResponse(net::JsonReply reply, bool keepsJson,
                          const NuvWebServiceClass::JSONCompletion& completion) {
    hud::ProgressOverlay::shared().dismiss();
    // JSON requests carry no `onDropped`, so a dropped reply just ends here.
    if (!reply.value && isDropped(reply.error)) {
        return;
    }
    if (!completion) {
        return;
    }
    if (!reply.value) {
        completion(std::nullopt, reply.error.value_or(net::errorText::unknown), reply.status, std::nullopt);
        return;
    }
    auto record = foundation::mapJSONObject<NuvBitUrlResponseModel>(*reply.value);
    // On success no error text is passed; the raw JSON value goes back only when the path was
    // empty.
    completion(std::move(record), std::nullopt, reply.status,
               keepsJson ? std::move(reply.value) : std::nullopt);
}

} // namespace

bool NuvWebServiceClass::isPermittedServiceUrl(const std::optional<std::string>& urlString) {
    // Escapes first, so the check judges the same text that `prepare` sends for a special path.
    return quelvarin::isPermittedServiceUrl(escapedServiceUrl(urlString));
}

NuvWebServiceClass& NuvWebServiceClass::shared() {
    return foundation::sharedInstance<NuvWebServiceClass>();
}

bool NuvWebServiceClass::request(std::string_view path, std::string_view method,
                                 std::optional<Json> parameters, std::optional<net::Headers> headers,
                                 std::optional<std::string> urlString, Completion completion,
                                 std::function<void()> onDropped) {
    // True means the request was handed on, or a refusal was queued; false only when there was no
    // network.
    const auto prepared = prepare(path, method, parameters, headers, urlString, Variant::text);
    if (!prepared) {
        return false;
    }
    send<net::TextReply>(
        *prepared,
        [completion = std::move(completion), onDropped = std::move(onDropped)](net::TextReply reply) {
            handleTextResponse(std::move(reply), completion, onDropped);
        },
        &net::HttpClient::responseText);
    return true;
}

bool NuvWebServiceClass::requestJSON(std::string_view path, std::string_view method,
                                     std::optional<Json> parameters, std::optional<net::Headers> headers,
                                     std::optional<std::string> urlString, JSONCompletion completion) {
    const auto prepared = prepare(path, method, parameters, headers, urlString, Variant::json);
    if (!prepared) {
        return false;
    }
    send<net::JsonReply>(
        *prepared,
        [completion = std::move(completion), keepsJson = path == emptyPath](net::JsonReply reply) {
            handleBitUrlResponse(std::move(reply), keepsJson, completion);
        },
        &net::HttpClient::responseJSON);
    return true;
}

} // namespace quelvarin
