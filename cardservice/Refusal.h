#pragma once

#include <string>

namespace cardservice {

/// Why a request was refused before the library's parser or a handler could answer it.
enum class Refusal {
    LongRequestLine, ///< 414
    LargeHead,       ///< 431: a header line or the header block
    LongChunkLine,   ///< 400: a chunked body's size line
    FoldedHeader,    ///< 400: a header line continued on the next (obsolete line folding)
    TimedOut,        ///< 408: the request (head or body) did not arrive in its time
};

/// The whole reply that refuses a request, closing its connection.
std::string refusalText(Refusal refusal);

} // namespace cardservice
