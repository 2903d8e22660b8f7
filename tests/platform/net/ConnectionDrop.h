#pragma once

namespace httplib {
struct Request;
}

namespace nettest {

/// Closes the connection that carried `request` at once (from a loopback server's handler), so the client
/// sees no reply at all. False when the connection could not be found.
bool dropConnection(const httplib::Request& request);

} // namespace nettest
