/*
 * Test-side client for the card service's wire protocol. send builds an envelope holding the
 * request (with a requestId and the card id filled in when absent), the endPoint and, optionally,
 * the deviceId. It seals the envelope with AES-CBC under a key derived by ECDH from the settings'
 * private key and the service's public key, wraps it as {"encryptedReq": ...} and posts it to the
 * escaped path of the dynamic URL with token and tenant headers. call then opens a 200 reply with
 * the same key. adopt replaces the public key and URL, so later keys, targets, tokens and base
 * URLs all follow it.
 */
#include "cardservice/ServiceClient.h"

#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"

#include <openssl/pem.h>
#include <openssl/x509.h>

#include <chrono>
#include <cstdio>

namespace cardservice::testing {

namespace {

// Replaces every occurrence, resuming the search after the inserted text so that it is not scanned
// again; "a?b?" with "?" to "%3F" gives "a%3Fb%3F".
std::string replaced(std::string text, std::string_view what, std::string_view with) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
        text.replace(at, what.size(), with);
    }
    return text;
}

// Builds a store that trusts the one PEM certificate. The store keeps its own reference to it,
// which is why the certificate is freed here; the store itself is returned to the caller.
X509_STORE* storeWith(const std::string& pem) {
    BIO* memory = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    X509* certificate = PEM_read_bio_X509(memory, nullptr, nullptr, nullptr);
    BIO_free(memory);
    X509_STORE* store = X509_STORE_new();
    X509_STORE_add_cert(store, certificate);
    X509_free(certificate);
    return store;
}

} // namespace

std::optional<foundation::Json> WireReply::json() const {
    return foundation::parseJson(body);
}

ServiceClient::ServiceClient(HostSettings settings, std::string deviceId)
    : settings_(std::move(settings))
    , deviceId_(std::move(deviceId)) {}

WireReply ServiceClient::send(std::string_view endPoint, foundation::Json request,
                              const SendOptions& options) const {
    // A requestId the test supplies is kept, so tests can send chosen or repeated ids.
    if (!request.contains("requestId")) {
        request["requestId"] = requestId();
    }
    // The card's id, as the framework adds it from the host's parameters.
    const char* entityKey = endPoint == protocol::op::kFetchTransactions ? "parentEntityId" : "entityId";
    if (!request.contains(entityKey)) {
        request[entityKey] = settings_.nuvCDParams.value("entityId", foundation::Json(""));
    }
    foundation::Json envelope{{"request", std::move(request)}, {"endPoint", endPoint}};
    if (options.withDeviceId) {
        envelope["deviceId"] = deviceId_;
    }
    // Cipher text given in the options is sent verbatim in place of the sealed envelope; a failed
    // seal sends an empty cipher, so the service still receives a post.
    const std::string cipher = options.encryptedReq
                                   ? *options.encryptedReq
                                   : seal(foundation::jsonText(envelope).value_or("")).value_or("");
    httplib::Headers headers{{"Content-Type", "application/json"},
                             {std::string(protocol::kTokenHeader), options.token.value_or(token())}};
    const std::string tenant = options.tenant.value_or(settings_.nuvTenantName);
    // An empty tenant, whether from the settings or from the "" option, leaves the TENANT header
    // out.
    if (!tenant.empty()) {
        headers.emplace(std::string(protocol::kTenantHeader), tenant);
    }
    const std::string body = foundation::jsonText(foundation::Json{{"encryptedReq", cipher}}).value_or("");
    return post(escapedTarget(), body, headers);
}

std::optional<foundation::Json> ServiceClient::call(std::string_view endPoint,
                                                    foundation::Json request) const {
    const WireReply reply =
        send(endPoint, std::move(request),
             endPoint == protocol::op::kFetchQna ? SendOptions::noDeviceId() : SendOptions{});
    // Any status other than 200 gives nothing, including status 0 when no reply arrived.
    if (reply.status != 200) {
        return std::nullopt;
    }
    return open(reply.body);
}

WireReply ServiceClient::bitUrl(foundation::Json parameters, const SendOptions& options) const {
    // bitUrl goes out as plain JSON to a fixed path, with no encryption and no token header.
    parameters["endPoint"] = true;
    httplib::Headers headers{{"Content-Type", "application/json"}};
    const std::string tenant = options.tenant.value_or(settings_.nuvTenantName);
    if (!tenant.empty()) {
        headers.emplace(std::string(protocol::kTenantHeader), tenant);
    }
    return post(std::string(protocol::kBitUrlPath), parameters.dump(), headers);
}

WireReply ServiceClient::post(const std::string& target, const std::string& body,
                              const httplib::Headers& headers) const {
    httplib::Client client = connect();
    WireReply reply;
    // When Post gets no reply, answered stays false and status stays 0.
    if (auto result = client.Post(target, headers, body, "application/json")) {
        reply.answered = true;
        reply.status = result->status;
        reply.body = result->body;
        reply.headers = result->headers;
    }
    return reply;
}

std::optional<std::string> ServiceClient::seal(std::string_view plainText) const {
    // The key is derived again on every call. The IV is a fixed protocol constant, so the same
    // text under the same key always seals to the same cipher.
    const auto key = sharedKey();
    if (!key) {
        return std::nullopt;
    }
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plainText.data());
    const auto cipher =
        crypto::aesCbcEncrypt(*key, protocol::kInitializationVector, {bytes, plainText.size()});
    return cipher ? std::optional(crypto::base64Encode(*cipher)) : std::nullopt;
}

std::optional<foundation::Json> ServiceClient::open(std::string_view replyBody) const {
    const auto key = sharedKey();
    const auto cipher = crypto::base64Decode(replyBody);
    if (!key || !cipher) {
        return std::nullopt;
    }
    const auto plain = crypto::aesCbcDecrypt(*key, protocol::kInitializationVector, *cipher);
    return plain ? foundation::parseJson(plain->view()) : std::nullopt;
}

void ServiceClient::adopt(const std::string& serverPublicHex, const std::string& url) {
    settings_.serverPublicString = serverPublicHex;
    settings_.dynamicURLString = url;
}

std::string ServiceClient::escapedTarget() const {
    const std::string& url = settings_.dynamicURLString;
    const auto pathStart = url.find('/', url.find("://") + 3);
    const std::string path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    return replaced(replaced(path, "?", "%3F"), "|", "%7C");
}

std::string ServiceClient::token() const {
    const std::string& url = settings_.dynamicURLString;
    // The token is the text between the first and second "|", or up to the end: "x|abc|y" gives
    // "abc", and a URL without "|" gives "".
    const auto bar = url.find('|');
    if (bar == std::string::npos) {
        return {};
    }
    const auto next = url.find('|', bar + 1);
    return url.substr(bar + 1, next == std::string::npos ? std::string::npos : next - bar - 1);
}

std::string ServiceClient::baseUrl() const {
    const std::string& url = settings_.dynamicURLString;
    // Scheme, host and port up to the path; the whole URL when it has no path.
    return url.substr(0, url.find('/', url.find("://") + 3));
}

std::string ServiceClient::requestId() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // Microseconds since the epoch divided by 1000 and printed to three decimals: 1700000000123456
    // µs gives "1700000000123.456".
    const double ms =
        static_cast<double>(std::chrono::duration_cast<std::chrono::microseconds>(now).count()) / 1000.0;
    char text[64];
    std::snprintf(text, sizeof text, "%.3f", ms);
    return text;
}

std::optional<std::vector<std::uint8_t>> ServiceClient::sharedKey() const {
    // Both keys are hex text; the derived secret is copied out of its holder into a plain byte
    // vector.
    const auto privateKey = crypto::hexDecode(settings_.privateKeyString.value_or(""));
    const auto publicKey = crypto::hexDecode(settings_.serverPublicString);
    if (!privateKey || !publicKey) {
        return std::nullopt;
    }
    const auto secret = crypto::ecdhSharedSecret(*privateKey, *publicKey);
    if (!secret) {
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(secret->span().begin(), secret->span().end());
}

httplib::Client ServiceClient::connect() const {
    // Connects with a 5 s limit and the read timeout set on this client; the server certificate is
    // checked only when the settings carry a PEM.
    httplib::Client client(baseUrl());
    client.set_connection_timeout(std::chrono::seconds(5));
    client.set_read_timeout(readTimeout_);
    if (settings_.certificatePem) {
        client.enable_server_certificate_verification(true);
        client.set_ca_cert_store(storeWith(*settings_.certificatePem));
    }
    return client;
}

} // namespace cardservice::testing
