/*
 * Opens non-blocking loopback connections at a steady rate on one background thread, counting
 * those begun, those that could not be begun, and those the service closed. The constructor starts
 * run on thread_, which loops until stop sets stopping_; stop joins before returning outcome_, so
 * the outcome is read only after the thread has ended. Each pass dials enough to catch up with
 * elapsed seconds times rate, treats any readiness as the service closing, and every 90 ms sends
 * each held connection one more byte of drip_.
 */
#include "ConnectionFlood.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <iterator>
#include <unordered_map>

namespace cardservice::testing {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto kDripEvery = std::chrono::milliseconds(90);

/// A non-blocking connection to 127.0.0.1:`port` under way; -1 when none could be begun.
int dial(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A non-blocking connect reports EINPROGRESS while the handshake goes on; that counts as
    // begun.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 &&
        errno != EINPROGRESS) {
        close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// thread_ is declared after drip_, stopping_ and outcome_, so all are set before run starts.
ConnectionFlood::ConnectionFlood(int port, double rate, std::string drip)
    : drip_(std::move(drip))
    , thread_([this, port, rate] { run(port, rate); }) {}

ConnectionFlood::~ConnectionFlood() {
    stop();
}

ConnectionFlood::Outcome ConnectionFlood::stop() {
    stopping_ = true;
    if (thread_.joinable()) {
        thread_.join();
    }
    return outcome_;
}

void ConnectionFlood::run(int port, double rate) {
    const int events = epoll_create1(EPOLL_CLOEXEC);
    // Each connection held, and how much of the drip it has sent.
    std::unordered_map<int, std::size_t> held;
    const auto start = Clock::now();
    auto nextDrip = start + kDripEvery;
    epoll_event ready[256];
    while (!stopping_) {
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
        // With rate 200 and 0.5 s elapsed, due is 100; at 97 made or failed, three more are
        // dialled. Failures count, so a refused dial cannot spin forever.
        for (const auto due = static_cast<long>(elapsed * rate); outcome_.made + outcome_.failed < due;) {
            const int fd = dial(port);
            if (fd < 0) {
                ++outcome_.failed;
                continue;
            }
            epoll_event event{};
            event.events = EPOLLIN | EPOLLRDHUP;
            event.data.fd = fd;
            epoll_ctl(events, EPOLL_CTL_ADD, fd, &event);
            held.emplace(fd, 0);
            ++outcome_.made;
        }
        // The 1 ms timeout keeps stopping_ and the dial schedule checked often.
        const int count = epoll_wait(events, ready, static_cast<int>(std::size(ready)), 1);
        for (int i = 0; i < count; ++i) {
            // Readable only once the service has closed it (or refused what it sent, then will).
            const int fd = ready[i].data.fd;
            ++outcome_.closed;
            held.erase(fd);
            close(fd); // leaves the epoll set with it
        }
        if (!drip_.empty() && Clock::now() >= nextDrip) {
            // Stepping from the schedule rather than from now lets missed ticks catch up, one per
            // pass.
            nextDrip += kDripEvery;
            for (auto& [fd, sent] : held) {
                // A byte not sent leaves sent as it was, so the same byte is tried next tick.
                if (sent < drip_.size() && send(fd, drip_.data() + sent, 1, MSG_NOSIGNAL) == 1) {
                    ++sent;
                }
            }
        }
    }
    outcome_.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    for (const auto& [fd, sent] : held) {
        close(fd);
    }
    close(events);
}

} // namespace cardservice::testing
