#pragma once

#include "foundation/JsonMapper.h"

#include <optional>
#include <string>

namespace quelvarin {

/// The secure link of a "bitUrl" reply.
struct NuvBitURLResult {
    std::optional<std::string> secureUrl;
    /// The card service's new public key as hex text.
    std::optional<std::string> publicKey;
    std::optional<std::string> pek;
    /// The new service URL.
    std::optional<std::string> url;

    void mapping(foundation::Mapper& map) {
        map("secureUrl", secureUrl);
        map("publicKey", publicKey);
        map("pek", pek);
        map("url", url);
    }
};

} // namespace quelvarin
