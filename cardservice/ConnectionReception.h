#pragma once

#include "cardservice/ConnectionLobby.h"
#include "cardservice/ConnectionLoop.h"
#include "cardservice/WorkerPool.h"

#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <functional>

namespace cardservice {

/// How many connections the server serves at once, and how long they may take.
struct ConnectionLimits {
    RequestTimes times;
    std::size_t workers;
    /// How many workers slow requests may hold; the rest stays free for prompt ones.
    std::size_t slowWorkers;
    /// How long a refused client may go on sending before its connection closes.
    std::chrono::milliseconds linger;
};

/// Where the library's accept loop hands each new connection: it waits in a `ConnectionLobby`,
/// holding no worker, until its request head is there, and only then queues for a worker; a
/// connection served and refused goes back to the lobby to linger. As the library's task queue it
/// runs what it is given at once (admitting a connection takes no time).
class ConnectionReception : public httplib::TaskQueue {
public:
    using Clock = std::chrono::steady_clock;
    /// Serves a connection accepted at the time given, on a worker.
    using Serve = std::function<ConnectionEnd(int socket, Clock::time_point accepted)>;

    ConnectionReception(const ConnectionLimits& limits, Serve serve);

    /// Holds a connection accepted now until its head (`wholeHead`) or its first bytes arrived.
    void admit(int socket, bool wholeHead) { lobby_.admit(socket, wholeHead); }

    void enqueue(std::function<void()> task) override { task(); }
    /// Closes the connections still waiting, then serves what is queued and joins the workers.
    void shutdown() override;

private:
    const Serve serve_;
    WorkerPool workers_;
    ConnectionLobby lobby_;
};

} // namespace cardservice
