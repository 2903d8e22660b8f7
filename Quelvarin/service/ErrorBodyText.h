#pragma once

#include "dispatch/RequiresCpp20.h"

#include <string>
#include <string_view>

namespace quelvarin {

/// What an alert shows for the body of an unexpected reply: the `detailMessage` when the body is the
/// card service's error object {"errorCode": ..., "detailMessage": ...}; any other body (an empty
/// message included) as it arrived.
std::string errorBodyText(std::string_view body);

} // namespace quelvarin
