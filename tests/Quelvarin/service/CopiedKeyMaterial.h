#pragma once

#include "Quelvarin/service/CardServiceRequester.h"

#include <optional>
#include <string>

namespace servicetest {

/// What a screen copied from the entry object to send its requests with, but the private key's
/// bytes: only whether it took a usable key.
struct CopiedKeyMaterial {
    bool hasPrivateKey = false;
    std::optional<std::string> publicServerString;
    std::optional<std::string> dynamicURLKey;

    static CopiedKeyMaterial of(const quelvarin::CardServiceRequester& requester) {
        return {requester.privateKey.has_value(), requester.publicServerString, requester.dynamicURLKey};
    }
};

} // namespace servicetest
