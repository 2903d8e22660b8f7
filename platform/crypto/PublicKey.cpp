/*
 * Makes PublicKey values from bytes that ParsedKey accepts as a bare public point, so each one
 * made here holds a validated key.
 */
#include "crypto/PublicKey.h"

namespace crypto::inline quelvarin_platform {

PublicKey::PublicKey(detail::ParsedKey parsed)
    : parsed_(std::move(parsed)) {}

std::optional<PublicKey> PublicKey::fromX963(std::span<const std::uint8_t> publicKeyX963) {
    // False means the bytes must be the point alone, with no trailing scalar.
    auto parsed = detail::ParsedKey::fromX963(publicKeyX963, false);
    return parsed ? std::optional(PublicKey(std::move(*parsed))) : std::nullopt;
}

} // namespace crypto::inline quelvarin_platform
