#pragma once

#include "Quelvarin/models/AuthType.h"
#include "foundation/Decoding.h"

#include <optional>
#include <string>

namespace quelvarin {

/// One authentication step of a reveal or a card action.
struct AuthenticationModelResponse {
    std::optional<AuthType> authType;
    /// Error text of the step.
    std::optional<std::string> errorMessage;

    /// The coded fields, in key order (decoding and encoding).
    void coding(foundation::Coder& coder) {
        coder("authType", authType);
        coder("error_message", errorMessage);
    }
};

} // namespace quelvarin
