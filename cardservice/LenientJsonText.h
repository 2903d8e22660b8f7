#pragma once

#include "foundation/Json.h"

#include <string>

namespace cardservice {

/// Compact JSON text that is always written: a text that is not UTF-8 gets replacement
/// characters, a number without a JSON form becomes null.
inline std::string lenientJsonText(const foundation::Json& value) {
    return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

} // namespace cardservice
