#include "cardservice/EnvelopeCodec.h"

#include "cardservice/Protocol.h"
#include "crypto/Crypto.h"

#include <algorithm>

namespace cardservice {

namespace {

bool isKnownOperation(std::string_view name) {
    return std::find(protocol::kEncryptedOperations.begin(), protocol::kEncryptedOperations.end(), name) !=
           protocol::kEncryptedOperations.end();
}

bool isValidUtf8(std::string_view text) {
    return foundation::jsonText(foundation::Json(std::string(text))).has_value();
}

} // namespace

std::optional<EnvelopeCodec> EnvelopeCodec::forKeys(std::span<const std::uint8_t> servicePrivateKey,
                                                    std::span<const std::uint8_t> appPublicKey) {
    auto secret = crypto::ecdhSharedSecret(servicePrivateKey, appPublicKey);
    if (!secret) {
        return std::nullopt;
    }
    return EnvelopeCodec(std::move(*secret));
}

DecodedRequest EnvelopeCodec::decodeRequest(std::string_view body) const {
    DecodedRequest decoded;
    const auto json = foundation::parseJson(body);
    if (!json || !json->is_object()) {
        decoded.error = RequestError::MalformedBody;
        return decoded;
    }
    const auto field = json->find(protocol::kEncryptedRequestKey);
    if (field == json->end() || !field->is_string() || field->get_ref<const std::string&>().empty()) {
        decoded.error = RequestError::MalformedBody;
        return decoded;
    }
    const auto plain = open(field->get_ref<const std::string&>());
    if (!plain) {
        decoded.error = RequestError::Undecryptable;
        return decoded;
    }
    return parseEnvelope(*plain);
}

DecodedRequest EnvelopeCodec::parseEnvelope(std::string_view plainText) {
    DecodedRequest decoded;
    auto json = foundation::parseJson(plainText);
    if (!json) {
        decoded.error = RequestError::Undecryptable;
        return decoded;
    }
    decoded.decrypted = *json;
    if (!json->is_object()) {
        decoded.error = RequestError::MalformedEnvelope;
        return decoded;
    }
    const auto endPoint = json->find("endPoint");
    const auto request = json->find("request");
    const auto deviceId = json->find("deviceId");
    if (endPoint != json->end() && endPoint->is_string()) {
        decoded.envelope.endPoint = endPoint->get<std::string>();
    }
    if (request != json->end() && request->is_object()) {
        decoded.envelope.request = *request;
    }
    if (deviceId != json->end() && deviceId->is_string()) {
        decoded.envelope.deviceId = deviceId->get<std::string>();
    }
    if (endPoint == json->end() || !endPoint->is_string() || request == json->end() ||
        !request->is_object()) {
        decoded.error = RequestError::MalformedEnvelope;
        return decoded;
    }
    if (!isKnownOperation(decoded.envelope.endPoint)) {
        decoded.error = RequestError::UnknownOperation;
        return decoded;
    }
    // Every operation names its device except "fetchQna", which is sent without one.
    const bool deviceOptional = decoded.envelope.endPoint == protocol::op::kFetchQna;
    const bool deviceWellFormed = deviceId == json->end() ? deviceOptional : deviceId->is_string();
    const auto requestId = request->find("requestId");
    if (!deviceWellFormed || requestId == request->end() || !requestId->is_string()) {
        decoded.error = RequestError::MalformedEnvelope;
    }
    return decoded;
}

std::optional<std::string> EnvelopeCodec::sealReply(const foundation::Json& reply) const {
    const auto text = foundation::jsonText(reply);
    if (!text) {
        return std::nullopt;
    }
    return seal(*text);
}

std::optional<std::string> EnvelopeCodec::seal(std::string_view plainText) const {
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(plainText.data());
    const auto cipher =
        crypto::aesCbcEncrypt(key_.span(), protocol::kInitializationVector, {bytes, plainText.size()});
    if (!cipher) {
        return std::nullopt;
    }
    return crypto::base64Encode(*cipher);
}

std::optional<std::string> EnvelopeCodec::open(std::string_view base64) const {
    const auto cipher = crypto::base64Decode(base64);
    if (!cipher) {
        return std::nullopt;
    }
    const auto plain = crypto::aesCbcDecrypt(key_.span(), protocol::kInitializationVector, *cipher);
    if (!plain || !isValidUtf8(plain->view())) {
        return std::nullopt;
    }
    return std::string(plain->view());
}

} // namespace cardservice
