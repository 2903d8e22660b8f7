/*
 * Turns request bodies into envelopes, and replies into sealed text, under one key derived by ECDH
 * from the service's private key and the app's public key. decodeRequest works through the layers
 * in order: the outer JSON object with its encrypted field, then Base64, then block decryption
 * with the protocol's fixed initialization vector, then parseEnvelope. Each failing step sets its
 * own RequestError. sealReply writes a reply as JSON text, seals it and wipes the plain text. open
 * reverses seal for a single text and refuses bad padding or text that is not UTF-8.
 */
#include "cardservice/EnvelopeCodec.h"

#include "cardservice/BlockDecryption.h"
#include "cardservice/BlockEncryption.h"
#include "cardservice/Protocol.h"
#include "cardservice/RequestJson.h"
#include "cardservice/Wipe.h"
#include "crypto/Crypto.h"

#include <algorithm>

namespace cardservice {

namespace {

// A linear search of the protocol's operation list; an endPoint that is not in it becomes
// UnknownOperation.
bool isKnownOperation(std::string_view name) {
    return std::find(protocol::kEncryptedOperations.begin(), protocol::kEncryptedOperations.end(), name) !=
           protocol::kEncryptedOperations.end();
}

// Uses the JSON writer as the UTF-8 check: text for which jsonText gives nothing counts as
// invalid.
bool isValidUtf8(std::string_view text) {
    return foundation::jsonText(foundation::Json(std::string(text))).has_value();
}

} // namespace

std::optional<EnvelopeCodec> EnvelopeCodec::forKeys(std::span<const std::uint8_t> servicePrivateKey,
                                                    std::span<const std::uint8_t> appPublicKey) {
    // When no secret can be derived from the two keys, there is no codec at all.
    auto secret = crypto::ecdhSharedSecret(servicePrivateKey, appPublicKey);
    if (!secret) {
        return std::nullopt;
    }
    return EnvelopeCodec(std::move(*secret));
}

DecodedRequest EnvelopeCodec::decodeRequest(std::string_view body) const {
    DecodedRequest decoded;
    const auto json = parseRequestJson(body);
    if (!json || !json->is_object()) {
        decoded.error = RequestError::MalformedBody;
        return decoded;
    }
    const auto field = json->find(protocol::kEncryptedRequestKey);
    // A missing, non-string or empty field is MalformedBody, and decryption is never tried.
    if (field == json->end() || !field->is_string() || field->get_ref<const std::string&>().empty()) {
        decoded.error = RequestError::MalformedBody;
        return decoded;
    }
    const auto cipher = crypto::base64Decode(field->get_ref<const std::string&>());
    // Bad Base64 and failed decryption both end as Undecryptable.
    const auto opened =
        cipher ? decryptBlocks(key_.span(), protocol::kInitializationVector, *cipher) : std::nullopt;
    if (!opened) {
        decoded.error = RequestError::Undecryptable;
        return decoded;
    }
    // Read whatever the padding says (the parser checks the text's UTF-8 and JSON to its end or
    // its first fault), so that a broken padding costs what a good one does.
    decoded = parseEnvelope(opened->text.view());
    // The parsed result is discarded when the padding is bad, so an Undecryptable reply never
    // carries envelope fields or decrypted JSON.
    if (!opened->paddingValid) {
        return DecodedRequest{RequestError::Undecryptable, {}, std::nullopt};
    }
    return decoded;
}

DecodedRequest EnvelopeCodec::parseEnvelope(std::string_view plainText) {
    DecodedRequest decoded;
    auto json = parseRequestJson(plainText);
    if (!json) {
        decoded.error = RequestError::Undecryptable;
        return decoded;
    }
    // Kept even when the shape turns out wrong, so the log shows what arrived.
    decoded.decrypted = *json;
    if (!json->is_object()) {
        decoded.error = RequestError::MalformedEnvelope;
        return decoded;
    }
    const auto endPoint = json->find("endPoint");
    const auto request = json->find("request");
    const auto deviceId = json->find("deviceId");
    // Each well-typed field is filled before the shape is judged, so a MalformedEnvelope still
    // carries whatever could be read.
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
    // A missing deviceId passes only for fetchQna, while a present one must be a string
    // everywhere; for example, "deviceId": 42 is MalformedEnvelope even on fetchQna.
    const bool deviceWellFormed = deviceId == json->end() ? deviceOptional : deviceId->is_string();
    const auto requestId = request->find("requestId");
    // The error is set but the filled fields are kept and returned with it.
    if (!deviceWellFormed || requestId == request->end() || !requestId->is_string()) {
        decoded.error = RequestError::MalformedEnvelope;
    }
    return decoded;
}

std::optional<std::string> EnvelopeCodec::sealReply(const foundation::Json& reply) const {
    // A reply that cannot be written as JSON text is never sealed.
    auto text = foundation::jsonText(reply);
    if (!text) {
        return std::nullopt;
    }
    auto sealed = seal(*text);
    wipe(*text); // a reply may hold the card's number and code
    return sealed;
}

std::optional<std::string> EnvelopeCodec::seal(std::string_view plainText) const {
    return encryptedBase64(key_.span(), protocol::kInitializationVector, plainText);
}

std::optional<std::string> EnvelopeCodec::open(std::string_view base64) const {
    const auto cipher = crypto::base64Decode(base64);
    const auto opened =
        cipher ? decryptBlocks(key_.span(), protocol::kInitializationVector, *cipher) : std::nullopt;
    // Unlike decodeRequest, open rejects bad padding at once and also demands UTF-8; every failure
    // gives the same empty result.
    if (!opened || !opened->paddingValid || !isValidUtf8(opened->text.view())) {
        return std::nullopt;
    }
    return std::string(opened->text.view());
}

} // namespace cardservice
