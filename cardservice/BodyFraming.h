#pragma once

#include <httplib.h>

#include <cstddef>

namespace cardservice {

/// How a request's body is delimited, judged on its head alone.
enum class BodyFraming {
    None,     ///< no body
    Length,   ///< one Content-Length, a plain decimal within the limit
    Chunked,  ///< "Transfer-Encoding: chunked" alone
    TooLarge, ///< one Content-Length, a plain decimal beyond the limit
    Invalid,  ///< anything else: no reading of it can be trusted to agree with another's
};

/// The framing of `request`'s body, whose size may be `limit` at most. Invalid: a Content-Length
/// that is not a plain decimal (a sign, a list, blanks), more than one of it, a Transfer-Encoding
/// other than "chunked" alone, or both headers at once.
BodyFraming bodyFramingOf(const httplib::Request& request, std::size_t limit);

/// Whether a body may follow the head (for a framing that cannot be trusted, one may).
bool carriesBody(const httplib::Request& request, BodyFraming framing);

} // namespace cardservice
