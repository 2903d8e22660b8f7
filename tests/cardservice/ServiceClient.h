#pragma once

#include "cardservice/HostSettings.h"
#include "foundation/Json.h"

#include <httplib.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cardservice::testing {

/// What came back over the wire.
struct WireReply {
    /// False when no HTTP reply arrived (connection refused or dropped).
    bool answered = false;
    int status = 0;
    std::string body;
    httplib::Headers headers;

    /// The body read as plain JSON.
    std::optional<foundation::Json> json() const;
};

/// How one request departs from what the client normally sends.
struct SendOptions {
    bool withDeviceId = true;
    std::optional<std::string> tenant;       // instead of the settings' tenant; "" leaves it out
    std::optional<std::string> token;        // "randomtoken" instead of the URL's token
    std::optional<std::string> encryptedReq; // the body's cipher text as given

    static SendOptions noDeviceId() { return with(&SendOptions::withDeviceId, false); }
    static SendOptions tenantHeader(std::string tenant) {
        return with(&SendOptions::tenant, std::move(tenant));
    }
    static SendOptions tokenHeader(std::string token) { return with(&SendOptions::token, std::move(token)); }
    static SendOptions cipherText(std::string text) {
        return with(&SendOptions::encryptedReq, std::move(text));
    }

private:
    template <class Member, class Value>
    static SendOptions with(Member member, Value value) {
        SendOptions options;
        options.*member = std::move(value);
        return options;
    }
};

/// The client's side of the wire protocol, written for the tests from the protocol alone: it
/// seals envelopes with the platform's crypto and posts them the way the framework's request
/// layer does ("?"→"%3F", "|"→"%7C", headers TENANT, Content-Type and randomtoken).
class ServiceClient {
public:
    explicit ServiceClient(HostSettings settings, std::string deviceId = "device-7f3a");

    /// Sends one encrypted operation.
    WireReply send(std::string_view endPoint, foundation::Json request,
                   const SendOptions& options = {}) const;
    /// Sends and opens a 200 reply; nothing when the status is not 200 or the body does not open.
    std::optional<foundation::Json> call(std::string_view endPoint,
                                         foundation::Json request = foundation::Json::object()) const;
    /// The plain "bitUrl" call with the host's parameters and "endPoint": true.
    WireReply bitUrl(foundation::Json parameters = foundation::Json::object(),
                     const SendOptions& options = {}) const;
    /// Posts a raw body to a raw target on the service's host.
    WireReply post(const std::string& target, const std::string& body, const httplib::Headers& headers) const;

    /// Seals a text as the client does; opens a reply body; nothing on any failure.
    std::optional<std::string> seal(std::string_view plainText) const;
    std::optional<foundation::Json> open(std::string_view replyBody) const;

    /// Adopts a secure link: new service public key and URL, as the card screen does.
    void adopt(const std::string& serverPublicHex, const std::string& url);
    /// The target the client posts to: the URL's path with "?" and "|" escaped.
    std::string escapedTarget() const;
    /// The text after the URL's first "|".
    std::string token() const;
    std::string baseUrl() const;
    const HostSettings& settings() const { return settings_; }
    void setDeviceId(std::string deviceId) { deviceId_ = std::move(deviceId); }
    /// How long a reply may take to arrive (10 s unless set).
    void setReadTimeout(std::chrono::seconds timeout) { readTimeout_ = timeout; }

    /// A "requestId" as the client writes it: ms since 1970 with a fraction.
    static std::string requestId();

private:
    std::optional<std::vector<std::uint8_t>> sharedKey() const;
    httplib::Client connect() const;
    HostSettings settings_;
    std::string deviceId_;
    std::chrono::seconds readTimeout_{10};
};

} // namespace cardservice::testing
