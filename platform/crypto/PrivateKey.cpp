/*
 * Wraps a validated X9.63 private key and derives ECDH secrets from it. fromX963 parses through
 * ParsedKey with the scalar required. sharedSecret either parses raw peer bytes into a PublicKey
 * first or takes one already parsed. Both paths end in one derivation that rejects a peer of
 * another field size and any result whose length is not the field size.
 */
#include "crypto/PrivateKey.h"

#include "crypto/OpenSsl.h"

namespace crypto::inline quelvarin_platform {

using namespace detail;

PrivateKey::PrivateKey(ParsedKey parsed)
    : parsed_(std::move(parsed)) {}

std::optional<PrivateKey> PrivateKey::fromX963(std::span<const std::uint8_t> privateKeyX963) {
    auto parsed = ParsedKey::fromX963(privateKeyX963, true);
    // An empty result from the parser stays empty here, so no key object exists for bytes that
    // failed validation.
    return parsed ? std::optional(PrivateKey(std::move(*parsed))) : std::nullopt;
}

std::optional<SecureBytes> PrivateKey::sharedSecret(std::span<const std::uint8_t> publicKeyX963) const {
    const auto peer = PublicKey::fromX963(publicKeyX963);
    return peer ? sharedSecret(*peer) : std::nullopt;
}

std::optional<SecureBytes> PrivateKey::sharedSecret(const PublicKey& peer) const {
    // P-256, P-384 and P-521 have field sizes of 32, 48 and 66 bytes, all different, so equal
    // sizes mean the same curve.
    if (peer.parsed_.fieldBytes != parsed_.fieldBytes) {
        return std::nullopt;
    }
    PKeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, parsed_.key.get(), nullptr));
    std::size_t size = 0;
    // The peer was validated on import; asking the derivation to validate it again would repeat that.
    if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_derive_set_peer_ex(context.get(), peer.parsed_.key.get(), 0) != 1 ||
        EVP_PKEY_derive(context.get(), nullptr, &size) != 1) {
        return failure<SecureBytes>();
    }
    SecureBytes secret(size);
    // A result of any other length is rejected, so a P-256 agreement always yields exactly 32
    // bytes.
    if (EVP_PKEY_derive(context.get(), secret.data(), &size) != 1 || size != parsed_.fieldBytes) {
        return failure<SecureBytes>();
    }
    return secret;
}

} // namespace crypto::inline quelvarin_platform
