#pragma once

#include <openssl/types.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace cardservice::testing {

/// Clients that dial the service on 127.0.0.1 again and again, each on a thread of its own, until
/// the crowd stops: `use` runs on every connection made (its client's index and its socket) and
/// returns once the connection is done, or once `stop` is set. Reads on the sockets wait a second at
/// most, so that a client sees the crowd stop.
class RedialCrowd {
public:
    using Use = std::function<void(int client, int fd, const std::atomic<bool>& stop)>;

    /// `receiveWindow`: each connection's, as `RawConnection` takes it (0: the system's).
    RedialCrowd(int port, int count, Use use, int receiveWindow = 0);
    ~RedialCrowd();
    RedialCrowd(const RedialCrowd&) = delete;
    RedialCrowd& operator=(const RedialCrowd&) = delete;

    /// Stops the clients and waits for them; how many connections they made in all.
    long stop();

private:
    const Use use_;
    std::atomic<bool> stopping_ = false;
    std::atomic<long> made_ = 0;
    std::vector<std::thread> clients_;
};

/// Sends `head` on `fd` (over TLS when `tls` is given) and holds the connection until the service
/// closes it. Once the service has sent all it will (a refusal, then the end of its side), a byte
/// goes now and then until the connection is closed: a refused connection lingers as long as its
/// client sends.
void sendAndHold(int fd, const std::string& head, SSL_CTX* tls, const std::atomic<bool>& stop);

/// Sends `requests` on `fd` and never reads a reply: holds the connection until the service closes
/// it (or resets it), or `stop` is set.
void sendAndNeverRead(int fd, const std::string& requests, const std::atomic<bool>& stop);

/// Sends `request` (a whole one, its connection to close after the reply) on `fd` and reads what
/// comes until the service closes the connection, or `stop` is set.
void sendAndRead(int fd, const std::string& request, const std::atomic<bool>& stop);

} // namespace cardservice::testing
