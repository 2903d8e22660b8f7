#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace cardservice {

/// Accepted connections that hold no worker: those whose request head has not arrived yet, and
/// refused ones lingering before they close. One thread waits on all of them, so that silent or
/// slow clients, however many, never stand in the workers' queue ahead of prompt ones.
class ConnectionLobby {
public:
    using Clock = std::chrono::steady_clock;
    /// Takes over a connection whose head arrived, with the time it was accepted (on the
    /// lobby's thread: it must not block).
    using Handover = std::function<void(int socket, Clock::time_point accepted)>;

    struct Times {
        /// How long after its accepting a connection may wait for its head; a silent one is then
        /// closed, one with part of a head is refused (408).
        Clock::duration head;
        /// How long a refused client may go on sending before its connection closes: closing
        /// with its bytes unread would reset the connection, and the reset can overtake the
        /// refusal.
        Clock::duration linger;
    };

    ConnectionLobby(Times times, Handover handover);
    ~ConnectionLobby();
    ConnectionLobby(const ConnectionLobby&) = delete;
    ConnectionLobby& operator=(const ConnectionLobby&) = delete;

    /// Holds a connection accepted now until its head has arrived: the blank line that ends it
    /// (or more bytes than a head may have) when `wholeHead`, its first bytes otherwise (TLS,
    /// whose bytes only a worker can read).
    void admit(int socket, bool wholeHead);
    /// Reads and drops what the client still sends until it stops or the linger time passes,
    /// then closes the connection. Its replies are written: its sending side is shut here.
    void linger(int socket);
    /// Closes every connection held and ends the lobby's thread; later ones are closed at once.
    void stop();

private:
    enum class State { Waiting, WaitingForBytes, Lingering };
    struct Entry {
        int socket;
        State state;
        Clock::time_point accepted;
    };
    struct Expiry {
        Clock::time_point at;
        std::uint64_t id;
    };
    enum class Arrival { Incomplete, Complete, Closed };

    void hold(int socket, State state, Clock::time_point accepted, Clock::time_point expiry);
    void run();
    /// Handles `events` on one connection; true when it goes to a worker. Needs `mutex_`.
    bool handleEvent(std::uint64_t id, Entry& entry, std::uint32_t events);
    /// What has arrived; `ended`: the client sends nothing more.
    Arrival arrivalOf(const Entry& entry, bool ended);
    /// Ends the connections whose time is up. Needs `mutex_`.
    void expire(Clock::time_point now);
    void release(std::uint64_t id, bool close);
    Clock::time_point nextExpiry() const;

    const Times times_;
    const Handover handover_;
    const int poller_;
    const int wake_;
    std::mutex mutex_; // guards everything below
    std::unordered_map<std::uint64_t, Entry> entries_;
    std::deque<Expiry> heads_;
    std::deque<Expiry> lingers_;
    std::uint64_t nextId_ = 1;
    bool stopped_ = false;
    std::thread thread_;
    /// What a head is looked for in (a copy of what waits unread), and where dropped bytes go.
    std::vector<char> scratch_;
};

} // namespace cardservice
