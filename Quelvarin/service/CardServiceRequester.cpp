/*
 * Builds, encrypts and posts card-service requests and decrypts their replies, all under a secret
 * agreed between the held private key and the service's public key. `send` checks, in order, the
 * host parameters, the URL token, the secret and the JSON form, printing one line and stopping at
 * the first failure; then it stamps a request id, wraps the envelope, encrypts it and hands it to
 * the shared web-service object. `sharedSecret` reparses a key only when its field changed,
 * keeping the parsed forms in mutable members. `adoptSecureLink` installs a new service key and
 * URL only when that key yields a usable secret.
 */
#include "Quelvarin/service/CardServiceRequester.h"

#include "Quelvarin/environment/NuvBundle.h"
#include "Quelvarin/environment/NuvCDProtocol.h"
#include "Quelvarin/service/RequestIdSequence.h"
#include "Quelvarin/service/StringExtension.h"
#include "crypto/Crypto.h"
#include "foundation/Console.h"

namespace quelvarin {

namespace {

using foundation::Json;
using SendOutcome = CardServiceRequester::SendOutcome;

// The text of a stop's console line; `sent` and `noNetwork` get none, since the first is no stop
// and the request layer has already printed for the second.
const char* stopReason(SendOutcome outcome) {
    switch (outcome) {
    case SendOutcome::sent:
    case SendOutcome::noNetwork:
        break;
    case SendOutcome::noParameters:
        return "no request parameters";
    case SendOutcome::noTokenInURL:
        return "the service URL holds no token";
    case SendOutcome::unusableKeys:
        return "the key material is unusable";
    case SendOutcome::notJson:
        return "the request has no JSON form";
    case SendOutcome::notEncrypted:
        return "the request could not be encrypted";
    }
    return "";
}

// Prints the operation name with its reason, then passes the outcome through so each check returns
// in one line.
SendOutcome stopped(std::string_view endPoint, SendOutcome outcome) {
    foundation::print(std::string(endPoint) + " was not sent: " + stopReason(outcome));
    return outcome;
}

} // namespace

CardServiceRequester::CardServiceRequester(std::optional<crypto::SecureBytes> privateKey,
                                           std::optional<std::string> publicServerString,
                                           std::optional<std::string> dynamicURLKey)
    : privateKey(std::move(privateKey))
    , publicServerString(std::move(publicServerString))
    , dynamicURLKey(std::move(dynamicURLKey)) {}

CardServiceRequester CardServiceRequester::fromEntryObject() {
    auto& entry = *NuvCDProtocol::shared();
    // A missing key text gives no key bytes; a present one goes through `hexadecimal`, which may
    // itself give nothing.
    const auto& keyText = entry.privateKeyString();
    return CardServiceRequester(keyText ? hexadecimal(*keyText) : std::nullopt, entry.serverPublicString(),
                                entry.dynamicURLString());
}

SendOutcome CardServiceRequester::sendApiRequest(std::string_view endPoint,
                                                 NuvWebServiceClass::Completion completion) const {
    // The inner request starts with the host's entity id alone; `send` adds the request id.
    return send(endPoint, Json{{"entityId", entityId()}}, std::move(completion));
}

SendOutcome CardServiceRequester::send(std::string_view endPoint, Json innerRequest,
                                       NuvWebServiceClass::Completion completion,
                                       RequestOptions options) const {
    const auto& parameters = NuvCDProtocol::shared()->nuvCDParams();
    if (!parameters || !parameters->is_object()) {
        return stopped(endPoint, SendOutcome::noParameters);
    }
    // An absent or empty URL passes here; only text without any "|" stops, since the token lies
    // after the first "|".
    if (dynamicURLKey && !dynamicURLKey->empty() && dynamicURLKey->find('|') == std::string::npos) {
        return stopped(endPoint, SendOutcome::noTokenInURL);
    }
    // Every stop up to here comes before the request id is drawn, so such stops take nothing from
    // the sequence.
    const auto secret = sharedSecret();
    if (!secret) {
        return stopped(endPoint, SendOutcome::unusableKeys);
    }
    if (!innerRequest.is_object()) {
        return stopped(endPoint, SendOutcome::notJson);
    }
    // Written after the caller's fields, so it replaces any "requestId" they put in.
    innerRequest["requestId"] = RequestIdSequence::shared().next(foundation::Date::now());
    Json envelope{{"request", std::move(innerRequest)}, {"endPoint", endPoint}};
    // With no device id in the bundle, "deviceId" is sent as empty text rather than left out.
    if (options.sendsDeviceId) {
        envelope["deviceId"] = NuvBundle::shared().deviceID().value_or("");
    }
    const auto text = jsonString(envelope);
    if (!text) {
        return stopped(endPoint, SendOutcome::notJson);
    }
    // An empty cipher text is taken as a failed encryption.
    const std::string cipher = aesEncrypt(*text, secret->span());
    if (cipher.empty()) {
        return stopped(endPoint, SendOutcome::notEncrypted);
    }
    const bool sent = NuvWebServiceClass::shared().request(
        options.path, "POST", Json{{"encryptedReq", cipher}},
        net::Headers{{"randomtoken", randomToken(dynamicURLKey)}}, dynamicURLKey, std::move(completion),
        std::move(options.onDropped));
    // A false from the request layer means it found no network and has already printed that.
    return sent ? SendOutcome::sent : SendOutcome::noNetwork;
}

bool CardServiceRequester::adoptSecureLink(const std::optional<std::string>& publicKey,
                                           const std::optional<std::string>& url) {
    // The URL must carry a token and pass the request layer's scheme check before the key is even
    // tried.
    if (!publicKey || !url || url->find('|') == std::string::npos ||
        !NuvWebServiceClass::isPermittedServiceUrl(url)) {
        return false;
    }
    // The candidate key is installed so `sharedSecret` can test it; on failure the previous key is
    // put back, leaving the object as it was.
    const auto previous = publicServerString;
    publicServerString = publicKey;
    if (!sharedSecret()) {
        publicServerString = previous;
        return false;
    }
    // The URL changes only once the key has proved usable.
    dynamicURLKey = url;
    return true;
}

std::optional<std::string> CardServiceRequester::jsonString(const Json& dictionary) {
    return foundation::jsonText(dictionary);
}

std::optional<std::string> CardServiceRequester::encryptRequest(std::string_view text) const {
    const auto secret = sharedSecret();
    if (!secret) {
        return std::nullopt;
    }
    auto cipher = aesEncrypt(text, secret->span());
    return cipher.empty() ? std::nullopt : std::optional(std::move(cipher));
}

std::optional<crypto::SecretText>
CardServiceRequester::decryptResponse(const std::optional<std::string>& body) const {
    // An absent body skips the key work entirely.
    const auto secret = body ? sharedSecret() : std::nullopt;
    if (!secret) {
        return std::nullopt;
    }
    auto text = aesDecrypt(*body, secret->span());
    // Empty plain text counts as a failed decryption.
    return text.empty() ? std::nullopt : std::optional(std::move(text));
}

std::string CardServiceRequester::randomToken(const std::optional<std::string>& url) {
    if (!url) {
        return {};
    }
    const auto first = url->find('|');
    if (first == std::string::npos) {
        return {};
    }
    const auto second = url->find('|', first + 1);
    return url->substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::optional<ErrorModel> CardServiceRequester::readErrorBody(const std::optional<std::string>& body) {
    return body ? foundation::mapJSONString<ErrorModel>(*body) : std::nullopt;
}

std::string CardServiceRequester::requestId(foundation::Date now) {
    // Seconds times 1000 gives milliseconds as a double, with its fraction kept for
    // `RequestIdSequence::text` to format.
    return RequestIdSequence::text(now.timeIntervalSince1970() * 1000.0);
}

Json CardServiceRequester::hostParameters() {
    const auto& parameters = NuvCDProtocol::shared()->nuvCDParams();
    // Returned by value, so callers may change the result without touching the entry object's
    // parameters.
    return parameters && parameters->is_object() ? *parameters : Json::object();
}

Json CardServiceRequester::entityId() {
    const Json parameters = hostParameters();
    const auto found = parameters.find("entityId");
    // The entry keeps its JSON type (text or number); a missing entry becomes empty text.
    return found != parameters.end() ? *found : Json("");
}

std::optional<crypto::SecureBytes> CardServiceRequester::sharedSecret() const {
    if (!privateKey || !publicServerString) {
        return std::nullopt;
    }
    // Reparses only when the key bytes differ from those last parsed; the first call always
    // parses, since the cache starts empty.
    if (parsedKeyBytes_ != privateKey) {
        parsedKeyBytes_ = privateKey;
        parsedKey_ = crypto::PrivateKey::fromX963(privateKey->span());
    }
    if (parsedPeerText_ != publicServerString) {
        parsedPeerText_ = publicServerString;
        // A hex text that does not decode leaves no peer key, so the agreement below gives
        // nothing.
        const auto peerKey = hexadecimal(*publicServerString);
        parsedPeer_ = peerKey ? crypto::PublicKey::fromX963(peerKey->span()) : std::nullopt;
    }
    // The agreement runs on every call, even with cached keys, so the secret always follows the
    // current fields.
    auto secret = parsedKey_ && parsedPeer_ ? parsedKey_->sharedSecret(*parsedPeer_) : std::nullopt;
    // A secret whose length AES does not accept is treated like a failed agreement.
    if (!secret || !isAesKeyLength(secret->size())) {
        return std::nullopt;
    }
    return secret;
}

} // namespace quelvarin
