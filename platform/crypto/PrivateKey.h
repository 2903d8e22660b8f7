#pragma once

#include "crypto/SecureBytes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

typedef struct evp_pkey_st EVP_PKEY;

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

private:
    PrivateKey(std::shared_ptr<EVP_PKEY> key, std::size_t fieldBytes);

    std::shared_ptr<EVP_PKEY> key_;
    std::size_t fieldBytes_ = 0;
};

} // namespace crypto::inline quelvarin_platform
