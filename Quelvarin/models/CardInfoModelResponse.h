#pragma once

#include "Quelvarin/models/AuthenticationModelResponse.h"
#include "foundation/Decoding.h"

#include <optional>
#include <string>
#include <vector>

namespace quelvarin {

/// One detail of the card face (name, expiry, security code or number).
struct CardInfoModelResponse {
    /// Caption of the detail.
    std::optional<std::string> title;
    /// True: shown masked until the cardholder reveals the details.
    std::optional<bool> isMasked;
    /// True: the detail may be copied (absent counts as false).
    std::optional<bool> isCopyEnabled;
    /// The steps of a reveal, in the order they run.
    std::optional<std::vector<AuthenticationModelResponse>> authentication;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("title", title);
        coder("isMasked", isMasked);
        coder("isCopyEnabled", isCopyEnabled);
        coder("authentication", authentication);
    }
};

} // namespace quelvarin
