#include "crypto/PrivateKey.h"

#include "crypto/OpenSsl.h"

namespace crypto::inline quelvarin_platform {

using namespace detail;

PrivateKey::PrivateKey(std::shared_ptr<EVP_PKEY> key, std::size_t fieldBytes)
    : key_(std::move(key))
    , fieldBytes_(fieldBytes) {}

std::optional<PrivateKey> PrivateKey::fromX963(std::span<const std::uint8_t> privateKeyX963) {
    const Curve* curve = curveForPrivateKey(privateKeyX963.size());
    PKey key = curve != nullptr ? importKey(*curve, privateKeyX963, true) : nullptr;
    if (!key) {
        return failure<PrivateKey>();
    }
    return PrivateKey(std::shared_ptr<EVP_PKEY>(key.release(), EVP_PKEY_free), curve->fieldBytes);
}

std::optional<SecureBytes> PrivateKey::sharedSecret(std::span<const std::uint8_t> publicKeyX963) const {
    const Curve* curve = curveForPublicKey(publicKeyX963.size());
    if (curve == nullptr || curve->fieldBytes != fieldBytes_) {
        return std::nullopt;
    }
    const PKey peer = importKey(*curve, publicKeyX963, false);
    if (!peer) {
        return failure<SecureBytes>();
    }
    PKeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key_.get(), nullptr));
    std::size_t size = 0;
    // The peer was validated on import; asking the derivation to validate it again would repeat that.
    if (!context || EVP_PKEY_derive_init(context.get()) != 1 ||
        EVP_PKEY_derive_set_peer_ex(context.get(), peer.get(), 0) != 1 ||
        EVP_PKEY_derive(context.get(), nullptr, &size) != 1) {
        return failure<SecureBytes>();
    }
    SecureBytes secret(size);
    if (EVP_PKEY_derive(context.get(), secret.data(), &size) != 1 || size != fieldBytes_) {
        return failure<SecureBytes>();
    }
    return secret;
}

} // namespace crypto::inline quelvarin_platform
