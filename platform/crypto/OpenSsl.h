#pragma once

// OpenSSL handles and raw X9.63 key import shared by the crypto operations. Internal to crypto/.

#include "dispatch/RequiresCpp20.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

namespace crypto::inline quelvarin_platform::detail {

template <auto Free>
struct Deleter {
    template <class T>
    void operator()(T* pointer) const {
        Free(pointer);
    }
};
using PKey = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY_free>>;
using PKeyContext = std::unique_ptr<EVP_PKEY_CTX, Deleter<EVP_PKEY_CTX_free>>;
using ParamBuilder = std::unique_ptr<OSSL_PARAM_BLD, Deleter<OSSL_PARAM_BLD_free>>;
using Params = std::unique_ptr<OSSL_PARAM, Deleter<OSSL_PARAM_free>>;
using BigNumber = std::unique_ptr<BIGNUM, Deleter<BN_clear_free>>;
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, Deleter<EVP_CIPHER_CTX_free>>;

inline constexpr std::uint8_t uncompressedPoint = 0x04;

struct Curve {
    const char* group;
    std::size_t fieldBytes;
    std::size_t publicKeySize() const { return 1 + 2 * fieldBytes; }
    std::size_t privateKeySize() const { return 1 + 3 * fieldBytes; }
};

inline constexpr std::array<Curve, 3> curves{{{"P-256", 32}, {"P-384", 48}, {"P-521", 66}}};

const Curve* curveForPublicKey(std::size_t size);
const Curve* curveForPrivateKey(std::size_t size);

// OpenSSL reports failures on a per-thread queue; a contained failure should leave nothing behind.
template <class T>
std::optional<T> failure() {
    ERR_clear_error();
    return std::nullopt;
}

/// A validated key from raw X9.63 bytes: the public point alone, or the point followed by the scalar.
PKey importKey(const Curve& curve, std::span<const std::uint8_t> x963, bool withPrivate);

} // namespace crypto::inline quelvarin_platform::detail
