/*
 * Turns raw X9.63 bytes into validated OpenSSL EC keys. The curve is found from the byte length,
 * and `importKey` packs the group name, point and optional scalar into OSSL parameters.
 * `keyFromParams` then builds the key and `isValid` checks it. `ParsedKey::fromX963` ties these
 * steps together and hands the key out with shared ownership. The failing steps inside leave
 * OpenSSL's error queue as it is, and `fromX963` clears it on failure.
 */
#include "crypto/OpenSsl.h"

#include "crypto/ParsedKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/params.h>

#include <algorithm>

namespace crypto::inline quelvarin_platform::detail {

namespace {

// Null on any failure. `selection` says whether the parameters carry only the public key or the
// whole pair.
PKey keyFromParams(const OSSL_PARAM* params, int selection) {
    PKeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "EC", nullptr));
    EVP_PKEY* key = nullptr;
    if (!context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, selection, const_cast<OSSL_PARAM*>(params)) != 1) {
        return nullptr;
    }
    return PKey(key);
}

// The point is on the curve (all three curves have cofactor 1, so that is the whole check); for a key
// pair also that the scalar is in range and matches the point.
bool isValid(EVP_PKEY* key, bool withPrivate) {
    PKeyContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!context || EVP_PKEY_public_check_quick(context.get()) != 1) {
        return false;
    }
    return !withPrivate ||
           (EVP_PKEY_private_check(context.get()) == 1 && EVP_PKEY_pairwise_check(context.get()) == 1);
}

} // namespace

// Public key sizes are 65, 97 and 133 bytes for P-256, P-384 and P-521.
const Curve* curveForPublicKey(std::size_t size) {
    const auto found = std::find_if(curves.begin(), curves.end(),
                                    [size](const Curve& curve) { return curve.publicKeySize() == size; });
    return found == curves.end() ? nullptr : &*found;
}

// Private key sizes are 97, 145 and 199. A 97-byte input is also a P-384 public key, so callers
// pick the lookup by the kind of key they expect.
const Curve* curveForPrivateKey(std::size_t size) {
    const auto found = std::find_if(curves.begin(), curves.end(),
                                    [size](const Curve& curve) { return curve.privateKeySize() == size; });
    return found == curves.end() ? nullptr : &*found;
}

// A validated key from raw X9.63 bytes: the public point alone, or the point followed by the scalar.
PKey importKey(const Curve& curve, std::span<const std::uint8_t> x963, bool withPrivate) {
    // Only the uncompressed form is accepted. When the curve came from this same length, the point
    // slice below stays in bounds.
    if (x963.empty() || x963.front() != uncompressedPoint) {
        return nullptr;
    }
    const auto point = x963.first(curve.publicKeySize());
    ParamBuilder builder(OSSL_PARAM_BLD_new());
    BigNumber scalar; // the builder refers to it until the parameters are made
    if (!builder ||
        OSSL_PARAM_BLD_push_utf8_string(builder.get(), OSSL_PKEY_PARAM_GROUP_NAME, curve.group, 0) != 1 ||
        OSSL_PARAM_BLD_push_octet_string(builder.get(), OSSL_PKEY_PARAM_PUB_KEY, point.data(),
                                         point.size()) != 1) {
        return nullptr;
    }
    if (withPrivate) {
        // The scalar is everything after the point: fieldBytes bytes, e.g. 32 for P-256.
        const auto k = x963.subspan(curve.publicKeySize());
        // Allocated from OpenSSL's secure heap where one is set up, and cleared on free by
        // `BigNumber`.
        scalar.reset(BN_secure_new());
        if (!scalar || BN_bin2bn(k.data(), static_cast<int>(k.size()), scalar.get()) == nullptr ||
            OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_PRIV_KEY, scalar.get()) != 1) {
            return nullptr;
        }
    }
    Params params(OSSL_PARAM_BLD_to_param(builder.get()));
    if (!params) {
        return nullptr;
    }
    PKey key = keyFromParams(params.get(), withPrivate ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY);
    // A key that builds but fails validation is dropped too.
    return key && isValid(key.get(), withPrivate) ? std::move(key) : nullptr;
}

std::optional<ParsedKey> ParsedKey::fromX963(std::span<const std::uint8_t> x963, bool withPrivate) {
    const Curve* curve = withPrivate ? curveForPrivateKey(x963.size()) : curveForPublicKey(x963.size());
    PKey key = curve != nullptr ? importKey(*curve, x963, withPrivate) : nullptr;
    if (!key) {
        return failure<ParsedKey>();
    }
    // The shared owner frees the key with `EVP_PKEY_free`. The curve's field size goes along with
    // it.
    return ParsedKey{std::shared_ptr<EVP_PKEY>(key.release(), EVP_PKEY_free), curve->fieldBytes};
}

} // namespace crypto::inline quelvarin_platform::detail
