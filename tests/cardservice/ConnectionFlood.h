#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace cardservice::testing {

/// One thread opening new connections to 127.0.0.1:`port` at `rate` a second, each held until the
/// service closes it; each sends nothing, or `drip` a byte every 90 ms. Connections that have shown
/// nothing, coming faster than a small table's places turn over.
class ConnectionFlood {
public:
    ConnectionFlood(int port, double rate, std::string drip = {});
    ~ConnectionFlood();
    ConnectionFlood(const ConnectionFlood&) = delete;
    ConnectionFlood& operator=(const ConnectionFlood&) = delete;

    /// What the flood did, once stopped.
    struct Outcome {
        double seconds = 0;
        long made = 0;
        /// Not even begun (out of descriptors or ports).
        long failed = 0;
        /// Closed by the service: taken in, then pushed out or refused.
        long closed = 0;
    };
    /// Stops the flood, closing what it holds.
    Outcome stop();

private:
    void run(int port, double rate);

    const std::string drip_;
    std::atomic<bool> stopping_ = false;
    Outcome outcome_;
    std::thread thread_;
};

} // namespace cardservice::testing
