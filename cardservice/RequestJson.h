#pragma once

#include "foundation/Json.h"

#include <optional>
#include <string_view>

namespace cardservice {

/// The most members an object of a request may have. No request of the protocol comes near it (an
/// envelope, the host's parameters, one answer per security question): a body with more is refused
/// before anything looks into it.
inline constexpr foundation::JsonLimits kRequestJsonLimits{256};

/// A request's JSON text (a body or a decrypted envelope) read within `kRequestJsonLimits`.
inline std::optional<foundation::Json> parseRequestJson(std::string_view text) {
    return foundation::parseJson(text, kRequestJsonLimits);
}

} // namespace cardservice
