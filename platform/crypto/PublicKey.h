#pragma once

#include "crypto/ParsedKey.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace crypto::inline quelvarin_platform {

/// A raw X9.63 public key (04‖X‖Y), parsed and validated on its curve once, so that repeated key
/// agreements with the same peer skip building the curve and checking the point each time.
class PublicKey {
public:
    /// Nothing when the bytes are not a point on P-256, P-384 or P-521.
    static std::optional<PublicKey> fromX963(std::span<const std::uint8_t> publicKeyX963);

    std::size_t fieldBytes() const { return parsed_.fieldBytes; }

private:
    friend class PrivateKey;
    explicit PublicKey(detail::ParsedKey parsed);

    detail::ParsedKey parsed_;
};

} // namespace crypto::inline quelvarin_platform
