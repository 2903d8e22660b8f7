#pragma once

#include "dispatch/RequiresCpp20.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

typedef struct evp_pkey_st EVP_PKEY;

namespace crypto::inline quelvarin_platform::detail {

/// A raw X9.63 key parsed and validated once, shared by the copies of the key object that holds
/// it, with the field size of its curve.
struct ParsedKey {
    /// The public point alone (04‖X‖Y), or the point followed by the scalar (04‖X‖Y‖K) when
    /// `withPrivate`; nothing, and no OpenSSL error left queued, when the bytes are not a valid key
    /// of that form on P-256, P-384 or P-521.
    static std::optional<ParsedKey> fromX963(std::span<const std::uint8_t> x963, bool withPrivate);

    std::shared_ptr<EVP_PKEY> key;
    std::size_t fieldBytes = 0;
};

} // namespace crypto::inline quelvarin_platform::detail
