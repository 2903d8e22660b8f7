#pragma once

namespace httplib {
struct Request;
}

namespace cardservice {

/// Closes the connection that carried `request` at once, so the client sees no reply at all.
/// False when the connection could not be found.
bool dropConnection(const httplib::Request& request);

} // namespace cardservice
