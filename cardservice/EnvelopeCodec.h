#pragma once

#include "cardservice/Envelope.h"
#include "crypto/SecureBytes.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace cardservice {

/// Opens request bodies and seals replies under one session's AES key (the raw ECDH secret).
class EnvelopeCodec {
public:
    explicit EnvelopeCodec(crypto::SecureBytes key)
        : key_(std::move(key)) {}
    /// The codec of a service private key and the app's public key; nothing when they do not agree.
    static std::optional<EnvelopeCodec> forKeys(std::span<const std::uint8_t> servicePrivateKey,
                                                std::span<const std::uint8_t> appPublicKey);

    /// Body text {"encryptedReq": "..."} → envelope, checking its shape.
    DecodedRequest decodeRequest(std::string_view body) const;
    /// Decrypted envelope text → envelope (the part after decryption; also what the fuzzer drives).
    static DecodedRequest parseEnvelope(std::string_view plainText);
    /// Base64 of the encrypted JSON text of a reply; nothing when it cannot be written.
    std::optional<std::string> sealReply(const foundation::Json& reply) const;
    /// Base64 of an encrypted text: a reply already written as JSON text (a long history), and the
    /// requests tests build as the client does.
    std::optional<std::string> seal(std::string_view plainText) const;
    /// The text inside a Base64 cipher text; nothing on any failure.
    std::optional<std::string> open(std::string_view base64) const;

private:
    crypto::SecureBytes key_;
};

} // namespace cardservice
