#pragma once

#include "crypto/Crypto.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>

#include <memory>
#include <optional>
#include <string>

namespace servicetest {

/// A raw X9.63 key pair as hex texts, the way a host hands them to the entry object.
struct HexKeyPair {
    std::string privateKey; // 04‖X‖Y‖K
    std::string publicKey;  // 04‖X‖Y
};

inline HexKeyPair p256KeyPair() {
    const auto pair = crypto::generateP256KeyPair();
    return pair ? HexKeyPair{crypto::hexEncode(pair->privateKey.span()), crypto::hexEncode(pair->publicKey)}
                : HexKeyPair{};
}

/// A P-384 pair: its raw ECDH secret is 48 bytes, which is no AES key length.
inline HexKeyPair p384KeyPair() {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-384"), EVP_PKEY_free);
    if (!key) {
        return {};
    }
    crypto::Bytes point(97);
    std::size_t pointLength = 0;
    BIGNUM* scalar = nullptr;
    if (EVP_PKEY_get_octet_string_param(key.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(), point.size(),
                                        &pointLength) != 1 ||
        pointLength != point.size() ||
        EVP_PKEY_get_bn_param(key.get(), OSSL_PKEY_PARAM_PRIV_KEY, &scalar) != 1) {
        return {};
    }
    crypto::Bytes privateKey = point;
    privateKey.resize(point.size() + 48);
    BN_bn2binpad(scalar, privateKey.data() + point.size(), 48);
    BN_clear_free(scalar);
    return {crypto::hexEncode(privateKey), crypto::hexEncode(point)};
}

} // namespace servicetest
