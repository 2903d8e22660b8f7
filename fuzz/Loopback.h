#pragma once

#include <sys/socket.h>

#include <cstddef>
#include <string_view>

namespace fuzzing {

/// Sends all of `bytes` on a connected socket; false when the connection failed first.
inline bool sendAll(int socket, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t sent = send(socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(sent));
    }
    return true;
}

} // namespace fuzzing
