#pragma once

#include "crypto/ParsedKey.h"
#include "crypto/PublicKey.h"
#include "crypto/SecureBytes.h"

#include <cstdint>
#include <optional>
#include <span>

namespace crypto::inline quelvarin_platform {

/// A raw X9.63 private key (04‖X‖Y‖K), parsed and validated once (scalar in range, matching its
/// point) so that repeated key agreements with it cost one scalar multiplication each.
class PrivateKey {
public:
    /// Nothing when the bytes are not a valid key on P-256, P-384 or P-521.
    static std::optional<PrivateKey> fromX963(std::span<const std::uint8_t> privateKeyX963);

    /// ECDH with a raw X9.63 public key (04‖X‖Y) on the same curve, validated on the curve: the raw x
    /// coordinate of the shared point. Nothing on any mismatch.
    std::optional<SecureBytes> sharedSecret(std::span<const std::uint8_t> publicKeyX963) const;
    /// The same with a peer parsed once; nothing when it is on another curve.
    std::optional<SecureBytes> sharedSecret(const PublicKey& peer) const;

private:
    explicit PrivateKey(detail::ParsedKey parsed);

    detail::ParsedKey parsed_;
};

} // namespace crypto::inline quelvarin_platform
