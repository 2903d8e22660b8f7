#include "net/HttpClient.h"

#include "dispatch/RunLoop.h"
#include "foundation/Shared.h"
#include "foundation/Text.h"
#include "net/CurlTransport.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string_view>
#include <variant>

namespace net::inline quelvarin_platform {

namespace {

/// Only absolute http and https URLs with a host go on the wire.
bool isSendableUrl(const std::string& url) {
    if (url.empty()) {
        return false;
    }
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> handle(curl_url(), curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK) {
        return false;
    }
    const auto part = [&](CURLUPart which) {
        char* text = nullptr;
        std::string value;
        if (curl_url_get(handle.get(), which, &text, 0) == CURLUE_OK && text != nullptr) {
            value = text;
        }
        curl_free(text);
        return value;
    };
    const std::string scheme = part(CURLUPART_SCHEME);
    return (scheme == "http" || scheme == "https") && !part(CURLUPART_HOST).empty();
}

/// An HTTP token (RFC 9110): what a method and a header name may be made of.
bool isToken(std::string_view text) {
    static constexpr std::string_view extra = "!#$%&'*+-.^_`|~";
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return std::isalnum(c) != 0 || extra.find(static_cast<char>(c)) != std::string_view::npos;
    });
}

/// A header value must not end the header line early (no CR, LF or NUL).
bool isHeaderValue(std::string_view text) {
    return text.find_first_of(std::string_view("\r\n\0", 3)) == text.npos;
}

bool isWellFormed(const Request& request) {
    return isToken(request.method) &&
           std::all_of(request.headers.begin(), request.headers.end(),
                       [](const auto& h) { return isToken(h.first) && isHeaderValue(h.second); });
}

/// The request as it goes on the wire, or the description of why it cannot be sent.
std::variant<WireRequest, const char*> wireRequest(const Request& request) {
    if (!isSendableUrl(request.url)) {
        return errorText::unsupportedURL;
    }
    if (!isWellFormed(request)) {
        return errorText::malformedRequest;
    }
    WireRequest wire{request.url, request.method, request.headers, std::nullopt,
                     request.timeout > 0 ? request.timeout : WireRequest{}.timeout};
    if (request.encoding == ParameterEncoding::json) {
        wire.body = foundation::jsonText(request.parameters.is_null() ? foundation::Json::object()
                                                                      : request.parameters);
        if (!wire.body) {
            return errorText::parametersNotEncodable;
        }
        if (!headerValue(wire.headers, "Content-Type")) {
            wire.headers.emplace_back("Content-Type", "application/json");
        }
    }
    return wire;
}

/// What every reply kind shares: a transport failure, the unanswerable challenge, an empty body.
struct Verdict {
    std::optional<std::string> failure; // none: the body can be read
    int status = 0;
    bool emptyAllowed = false; // an empty body is the expected answer (204, 205, HEAD)
};

Verdict judge(const RawResponse& raw, bool isHead) {
    if (raw.error) {
        return {raw.error, 0, false};
    }
    Verdict verdict{std::nullopt, raw.status, isHead || raw.status == 204 || raw.status == 205};
    if (raw.body.empty()) {
        if (raw.status == 401 && headerValue(raw.headers, "WWW-Authenticate")) {
            verdict.failure = errorText::unauthenticated;
        } else if (!verdict.emptyAllowed) {
            verdict.failure = errorText::emptyBody;
        }
    }
    return verdict;
}

TextReply textReply(const RawResponse& raw, bool isHead) {
    Verdict verdict = judge(raw, isHead);
    if (!verdict.failure && !foundation::isValidUtf8(raw.body)) {
        verdict.failure = errorText::notText;
    }
    if (verdict.failure) {
        return {std::nullopt, verdict.failure, verdict.status};
    }
    return {raw.body, std::nullopt, verdict.status};
}

JsonReply jsonReply(const RawResponse& raw, bool isHead) {
    Verdict verdict = judge(raw, isHead);
    std::optional<foundation::Json> value;
    if (!verdict.failure) {
        value =
            raw.body.empty() && verdict.emptyAllowed ? foundation::Json() : foundation::parseJson(raw.body);
        if (!value) {
            verdict.failure = errorText::notJson;
        }
    }
    if (verdict.failure) {
        return {std::nullopt, verdict.failure, verdict.status};
    }
    return {std::move(value), std::nullopt, verdict.status};
}

} // namespace

HttpClient& HttpClient::shared() {
    return foundation::sharedInstance<HttpClient>();
}

void HttpClient::responseText(const Request& request, std::function<void(TextReply)> completion) {
    const bool isHead = request.method == "HEAD";
    send(request, [isHead, completion = std::move(completion)](RawResponse raw) {
        if (completion) {
            completion(textReply(raw, isHead));
        }
    });
}

void HttpClient::responseJSON(const Request& request, std::function<void(JsonReply)> completion) {
    const bool isHead = request.method == "HEAD";
    send(request, [isHead, completion = std::move(completion)](RawResponse raw) {
        if (completion) {
            completion(jsonReply(raw, isHead));
        }
    });
}

void HttpClient::setTransport(std::shared_ptr<Transport> transport) {
    transport_ = std::move(transport);
}

Transport& HttpClient::transport() {
    if (!transport_) {
        transport_ = foundation::make<CurlTransport>();
    }
    return *transport_;
}

void HttpClient::send(const Request& request, std::function<void(RawResponse)> onMain) {
    // Runs on the transport's thread: moves the outcome (and the caller's closure, so that what it
    // captured is released on the main thread) to the main queue. It never touches the client,
    // which may be gone by then.
    auto deliver = [onMain = std::move(onMain)](RawResponse raw) mutable {
        dispatch::main().post(
            [onMain = std::move(onMain), raw = std::move(raw)]() mutable { onMain(std::move(raw)); });
    };
    auto wire = wireRequest(request);
    if (const auto* failure = std::get_if<const char*>(&wire)) {
        RawResponse raw;
        raw.error = *failure;
        deliver(std::move(raw));
        return;
    }
    transport().send(std::get<WireRequest>(wire), std::move(deliver));
}

} // namespace net::inline quelvarin_platform
