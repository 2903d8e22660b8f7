#pragma once

#include "foundation/Json.h"

#include <string>
#include <string_view>

namespace cardservice {

/// The plain JSON error body of an unsuccessful reply: {"errorCode", "detailMessage"}.
foundation::Json errorBody(std::string_view errorCode, std::string_view detailMessage);
/// The same, as the text that goes on the wire.
std::string errorBodyText(std::string_view errorCode, std::string_view detailMessage);

} // namespace cardservice
