#include "ConnectionDrop.h"

#include <httplib.h>

#include <arpa/inet.h>
#include <dirent.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>

namespace nettest {

namespace {

int portOf(const sockaddr_storage& address) {
    if (address.ss_family == AF_INET) {
        return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
    }
    if (address.ss_family == AF_INET6) {
        return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    }
    return -1;
}

/// The server side of the connection: local port = the service's, peer port = the client's.
/// On loopback that pair names exactly one socket of this process.
int socketOf(const httplib::Request& request) {
    if (request.ssl != nullptr) {
        return SSL_get_fd(request.ssl);
    }
    DIR* descriptors = opendir("/proc/self/fd");
    if (descriptors == nullptr) {
        return -1;
    }
    int found = -1;
    while (const dirent* entry = readdir(descriptors)) {
        char* end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        if (end == entry->d_name || *end != '\0' || fd == dirfd(descriptors)) {
            continue;
        }
        sockaddr_storage local{};
        sockaddr_storage peer{};
        socklen_t localLength = sizeof local;
        socklen_t peerLength = sizeof peer;
        if (getsockname(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&local), &localLength) == 0 &&
            getpeername(static_cast<int>(fd), reinterpret_cast<sockaddr*>(&peer), &peerLength) == 0 &&
            portOf(local) == request.local_port && portOf(peer) == request.remote_port) {
            found = static_cast<int>(fd);
            break;
        }
    }
    closedir(descriptors);
    return found;
}

} // namespace

bool dropConnection(const httplib::Request& request) {
    const int fd = socketOf(request);
    if (fd < 0) {
        return false;
    }
    // Put an unconnected datagram socket in the connection's place: the TCP connection closes at
    // once, and the server's later attempt to answer fails quietly (no SIGPIPE) instead of
    // reaching some other connection that reused the number.
    const int placeholder = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (placeholder < 0) {
        return false;
    }
    const linger abortive{1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &abortive, sizeof abortive);
    const bool replaced = dup2(placeholder, fd) == fd;
    close(placeholder);
    return replaced;
}

} // namespace nettest
