#include "cardservice/LinkSeal.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/obj_mac.h>
#include <openssl/rand.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace cardservice {

namespace {

constexpr std::size_t kSecretBytes = 32;
/// The token: 4 bytes of the second the link was made, 12 of its seal; 32 hex digits, as the
/// host's own token.
constexpr std::size_t kTimeBytes = 4;
constexpr std::size_t kSealBytes = 12;
constexpr std::size_t kScalarBytes = 32;
constexpr std::size_t kPointBytes = 65;

using Digest = std::array<std::uint8_t, 32>;

std::uint32_t secondsOf(LinkSeal::Clock::time_point time) {
    return static_cast<std::uint32_t>(
        std::chrono::duration_cast<std::chrono::seconds>(time.time_since_epoch()).count());
}

/// How long ago, at `now`, a link made at `second` was made (less than nothing: ahead of `now`).
std::chrono::seconds ageOf(std::uint32_t second, LinkSeal::Clock::time_point now) {
    return std::chrono::seconds(static_cast<std::int64_t>(secondsOf(now)) -
                                static_cast<std::int64_t>(second));
}

/// HMAC-SHA256 under `secret` of `label`, the link's id and second, and `counter`.
Digest mac(const crypto::SecureBytes& secret, std::string_view label, int id, std::uint32_t second,
           std::uint8_t counter = 0) {
    std::array<std::uint8_t, 9> fields{};
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (std::size_t i = 0; i < 4; ++i) {
            fields[at + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
        }
    };
    put(0, static_cast<std::uint32_t>(id));
    put(4, second);
    fields[8] = counter;
    std::array<std::uint8_t, 64> message{};
    std::copy(label.begin(), label.end(), message.begin());
    std::copy(fields.begin(), fields.end(), message.begin() + static_cast<std::ptrdiff_t>(label.size()));
    Digest digest{};
    unsigned int length = 0;
    HMAC(EVP_sha256(), secret.data(), static_cast<int>(secret.size()), message.data(),
         label.size() + fields.size(), digest.data(), &length);
    return digest;
}

/// The P-256 key pair whose scalar is `scalar`; nothing when it is not one (0, or past the order).
std::optional<crypto::KeyPair> keyPairOfScalar(const Digest& scalar) {
    const std::unique_ptr<EC_GROUP, decltype(&EC_GROUP_free)> group(
        EC_GROUP_new_by_curve_name(NID_X9_62_prime256v1), EC_GROUP_free);
    const std::unique_ptr<BIGNUM, decltype(&BN_clear_free)> k(
        BN_bin2bn(scalar.data(), static_cast<int>(kScalarBytes), nullptr), BN_clear_free);
    const std::unique_ptr<EC_POINT, decltype(&EC_POINT_free)> point(
        group ? EC_POINT_new(group.get()) : nullptr, EC_POINT_free);
    if (!group || !k || !point || BN_is_zero(k.get()) ||
        BN_cmp(k.get(), EC_GROUP_get0_order(group.get())) >= 0 ||
        EC_POINT_mul(group.get(), point.get(), k.get(), nullptr, nullptr, nullptr) != 1) {
        return std::nullopt;
    }
    crypto::Bytes publicKey(kPointBytes);
    if (EC_POINT_point2oct(group.get(), point.get(), POINT_CONVERSION_UNCOMPRESSED, publicKey.data(),
                           publicKey.size(), nullptr) != kPointBytes) {
        return std::nullopt;
    }
    crypto::SecureBytes privateKey(kPointBytes + kScalarBytes);
    std::copy(publicKey.begin(), publicKey.end(), privateKey.data());
    std::copy(scalar.begin(), scalar.end(), privateKey.data() + kPointBytes);
    return crypto::KeyPair{std::move(privateKey), std::move(publicKey)};
}

/// The token of link `id` made at `second`, as the service issues it: the second and its seal in
/// lower-case hex.
std::string tokenOf(const crypto::SecureBytes& secret, int id, std::uint32_t second) {
    const Digest seal = mac(secret, "link token", id, second);
    crypto::Bytes token(kTimeBytes + kSealBytes);
    for (std::size_t i = 0; i < kTimeBytes; ++i) {
        token[i] = static_cast<std::uint8_t>(second >> (24 - 8 * i));
    }
    std::copy(seal.begin(), seal.begin() + kSealBytes, token.begin() + kTimeBytes);
    return crypto::hexEncode(token);
}

} // namespace

std::optional<LinkSeal> LinkSeal::create() {
    crypto::SecureBytes secret(kSecretBytes);
    if (RAND_bytes(secret.data(), static_cast<int>(secret.size())) != 1) {
        return std::nullopt;
    }
    return LinkSeal(std::move(secret));
}

LinkSeal::LinkSeal(crypto::SecureBytes secret)
    : secret_(std::move(secret)) {}

ServiceAddress LinkSeal::address(int id, Clock::time_point now) const {
    return ServiceAddress{id, tokenOf(secret_, id, secondsOf(now))};
}

std::optional<std::uint32_t> LinkSeal::madeAt(const ServiceAddress& address) const {
    const auto token = crypto::hexDecode(address.token);
    if (!token || token->size() != kTimeBytes + kSealBytes) {
        return std::nullopt;
    }
    std::uint32_t second = 0;
    for (std::size_t i = 0; i < kTimeBytes; ++i) {
        second = (second << 8) | (*token)[i];
    }
    // Its text as issued, not only its bytes: the service holds a link under the spelling of its
    // first use, so another spelling (hex in upper case) would take the link from the issued one.
    const std::string issued = tokenOf(secret_, address.sessionId, second);
    if (CRYPTO_memcmp(issued.data(), address.token.data(), issued.size()) != 0) {
        return std::nullopt;
    }
    return second;
}

bool LinkSeal::opens(const ServiceAddress& address, Clock::time_point now) const {
    const auto made = madeAt(address);
    if (!made) {
        return false;
    }
    const auto age = ageOf(*made, now);
    return age.count() >= 0 && age <= kFirstUseTime && address.sessionId > retiredFloor_ &&
           !retired_.contains(address.sessionId);
}

std::optional<crypto::KeyPair> LinkSeal::keysOf(const ServiceAddress& address) const {
    const auto made = madeAt(address);
    if (!made) {
        return std::nullopt;
    }
    // A digest past the curve's order (about once in 2^32) is skipped for the next.
    for (std::uint8_t counter = 0; counter < 8; ++counter) {
        if (auto keys = keyPairOfScalar(mac(secret_, "link key", address.sessionId, *made, counter))) {
            return keys;
        }
    }
    return std::nullopt;
}

void LinkSeal::retire(const ServiceAddress& address, Clock::time_point now) {
    std::erase_if(retired_, [&](const auto& held) { return ageOf(held.second, now) > kFirstUseTime; });
    const auto made = madeAt(address);
    if (!made || ageOf(*made, now) > kFirstUseTime) {
        return; // it cannot be used first any more
    }
    retired_.emplace(address.sessionId, *made);
    if (retired_.size() > kRetiredLinks) {
        retiredFloor_ = std::max(retiredFloor_, retired_.begin()->first);
        retired_.erase(retired_.begin());
    }
}

} // namespace cardservice
