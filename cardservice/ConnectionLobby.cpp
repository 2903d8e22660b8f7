/*
 * Holds accepted sockets on one epoll thread until they are ready for a worker, then passes each
 * to the handover with its accept time. `admit` parks a fresh connection until its head is in (or,
 * with `wholeHead` false, until any byte arrives); `linger` half-closes a finished one and drains
 * it until the client closes or its time runs out. `hold` registers both kinds under `mutex_` and
 * wakes the thread through an eventfd. `run` sleeps until the next expiry, checks arrivals,
 * expires overdue entries and hands ready sockets over outside the lock. After `stop`, every
 * socket it still holds, and any offered later, is closed.
 */
#include "cardservice/ConnectionLobby.h"

#include "cardservice/HeadLimitedStream.h"
#include "cardservice/Refusal.h"

#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace cardservice {

namespace {

/// The event id of the lobby's own wake-up; connections count from 1.
constexpr std::uint64_t kWakeId = 0;
/// The longest the thread sleeps without looking at the clock.
constexpr auto kLongestSleep = std::chrono::milliseconds(500);

// Shuts both directions before closing, so the peer sees the end at once.
void closeSocket(int socket) {
    shutdown(socket, SHUT_RDWR);
    close(socket);
}

/// Whether `bytes` hold a whole head: the request line and every header line up to a blank one.
bool holdsWholeHead(std::string_view bytes) {
    // A head longer than the limit counts as whole, so it goes to a worker at once instead of
    // waiting for its head time to run out.
    return bytes.find("\n\r\n") != std::string_view::npos || bytes.find("\n\n") != std::string_view::npos ||
           bytes.size() > HeadLimitedStream::kHeadLimit;
}

} // namespace

ConnectionLobby::ConnectionLobby(Times times, Handover handover)
    : times_(times)
    , handover_(std::move(handover))
    , poller_(epoll_create1(EPOLL_CLOEXEC))
    , wake_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))
    , scratch_(HeadLimitedStream::kHeadLimit + 1) {
    epoll_event event{};
    event.events = EPOLLIN;
    event.data.u64 = kWakeId;
    epoll_ctl(poller_, EPOLL_CTL_ADD, wake_, &event);
    // Started last, once the poller and the wake-up are registered.
    thread_ = std::thread([this] { run(); });
}

ConnectionLobby::~ConnectionLobby() {
    // Joins the thread first, so it no longer uses the descriptors closed next.
    stop();
    close(wake_);
    close(poller_);
}

void ConnectionLobby::admit(int socket, bool wholeHead) {
    const auto now = Clock::now();
    // Both deadlines start now: the accept time goes to the handover, and the expiry is
    // `times_.head` later.
    hold(socket, wholeHead ? State::Waiting : State::WaitingForBytes, now, now + times_.head);
}

void ConnectionLobby::linger(int socket) {
    // Only the write side is closed; the client's remaining bytes are still read and thrown away
    // until it closes.
    shutdown(socket, SHUT_WR);
    const auto now = Clock::now();
    hold(socket, State::Lingering, now, now + times_.linger);
}

void ConnectionLobby::hold(int socket, State state, Clock::time_point accepted, Clock::time_point expiry) {
    std::lock_guard lock(mutex_);
    if (stopped_) {
        // After `stop` the thread no longer runs, so a socket offered then is closed at once.
        closeSocket(socket);
        return;
    }
    // Ids start above `kWakeId`, so an event's `u64` tells a connection from the wake-up.
    const std::uint64_t id = nextId_++;
    entries_.emplace(id, Entry{socket, state, accepted});
    (state == State::Lingering ? lingers_ : heads_).push_back(Expiry{expiry, id});
    // Edge-triggered: each arrival of bytes is reported once, so that a head that is still
    // incomplete is looked at again only when more of it comes.
    epoll_event event{};
    event.events = EPOLLIN | EPOLLRDHUP | EPOLLET;
    event.data.u64 = id;
    if (epoll_ctl(poller_, EPOLL_CTL_ADD, socket, &event) != 0) {
        // The expiry just queued stays behind; `expire` skips ids no longer in `entries_`.
        entries_.erase(id);
        closeSocket(socket);
        return;
    }
    // The thread may sleep past this connection's expiry otherwise.
    const std::uint64_t one = 1;
    // The eventfd adds to a counter, so several wake-ups before the thread reads it end one sleep.
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
}

void ConnectionLobby::stop() {
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return;
        }
        // The flag is set under the lock so that `hold` and `run` both see it before the wake-up
        // is written.
        stopped_ = true;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = write(wake_, &one, sizeof one);
    if (thread_.joinable()) {
        thread_.join();
    }
    std::lock_guard lock(mutex_);
    // Sockets already handed over are no longer in `entries_`; only those still held are closed
    // here.
    for (const auto& [id, entry] : entries_) {
        closeSocket(entry.socket);
    }
    entries_.clear();
    heads_.clear();
    lingers_.clear();
}

void ConnectionLobby::run() {
    std::array<epoll_event, 256> events{};
    std::vector<Entry> arrived;
    while (true) {
        int timeout = 0;
        {
            std::lock_guard lock(mutex_);
            if (stopped_) {
                return;
            }
            const auto now = Clock::now();
            // Never sleeps past the earliest expiry or past `kLongestSleep`; with nothing queued,
            // `nextExpiry` gives the maximum time point and the 500 ms cap applies.
            const auto until = std::min(nextExpiry(), now + kLongestSleep);
            // Rounded up so the thread does not wake just before an expiry and sleep again; one
            // already past gives a negative value, which becomes 0 below.
            timeout = static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(until - now).count());
        }
        const int count =
            epoll_wait(poller_, events.data(), static_cast<int>(events.size()), std::max(timeout, 0));
        {
            std::lock_guard lock(mutex_);
            for (int i = 0; i < count; ++i) {
                const epoll_event& event = events[static_cast<std::size_t>(i)];
                const std::uint64_t id = event.data.u64;
                if (id == kWakeId) {
                    std::uint64_t ignored = 0;
                    [[maybe_unused]] const auto read = ::read(wake_, &ignored, sizeof ignored);
                    continue;
                }
                const auto found = entries_.find(id);
                if (found != entries_.end() && handleEvent(id, found->second, event.events)) {
                    // The entry is copied before `release` erases it; release without closing, as
                    // the socket now belongs to the handover.
                    arrived.push_back(found->second);
                    release(id, false);
                }
            }
            expire(Clock::now());
        }
        // Called outside the lock, so a handover that calls `admit` or `linger` again cannot
        // deadlock on `mutex_`.
        for (const auto& entry : arrived) {
            handover_(entry.socket, entry.accepted);
        }
        arrived.clear();
    }
}

bool ConnectionLobby::handleEvent(std::uint64_t id, Entry& entry, std::uint32_t events) {
    if (entry.state == State::Lingering) {
        // Edge-triggered events are not repeated, so the loop reads until the socket has nothing
        // more; end of stream or an error closes it.
        while (true) {
            const ssize_t received = recv(entry.socket, scratch_.data(), scratch_.size(), MSG_DONTWAIT);
            if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                return false;
            }
            if (received <= 0) {
                release(id, true);
                return false;
            }
        }
    }
    switch (arrivalOf(entry, (events & (EPOLLRDHUP | EPOLLHUP)) != 0)) {
    case Arrival::Incomplete:
        return false;
    case Arrival::Complete:
        return true;
    case Arrival::Closed:
        release(id, true);
        return false;
    }
    return false;
}

ConnectionLobby::Arrival ConnectionLobby::arrivalOf(const Entry& entry, bool ended) {
    // Peeked, not read, so the worker still receives every byte of the head.
    const ssize_t received = recv(entry.socket, scratch_.data(), scratch_.size(), MSG_PEEK | MSG_DONTWAIT);
    if (received < 0) {
        // No bytes yet is still waiting; any other error counts as a close.
        return errno == EAGAIN || errno == EWOULDBLOCK ? Arrival::Incomplete : Arrival::Closed;
    }
    if (received == 0) {
        return Arrival::Closed;
    }
    // A head cut short by the client's close is all there will be of it: a worker answers it as
    // it would any other.
    if (entry.state == State::WaitingForBytes || ended ||
        holdsWholeHead(std::string_view(scratch_.data(), static_cast<std::size_t>(received)))) {
        return Arrival::Complete;
    }
    return Arrival::Incomplete;
}

void ConnectionLobby::expire(Clock::time_point now) {
    for (auto* expiries : {&heads_, &lingers_}) {
        // Only the fronts are checked, in the order entries were queued; an id already released is
        // dropped and skipped.
        while (!expiries->empty() && expiries->front().at <= now) {
            const std::uint64_t id = expiries->front().id;
            expiries->pop_front();
            const auto found = entries_.find(id);
            if (found == entries_.end()) {
                continue;
            }
            const Entry& entry = found->second;
            // A head begun but not ended in its time is refused; silence is simply closed.
            if (entry.state == State::Waiting &&
                recv(entry.socket, scratch_.data(), 1, MSG_PEEK | MSG_DONTWAIT) > 0) {
                const std::string refusal = refusalText(Refusal::TimedOut);
                [[maybe_unused]] const auto sent =
                    send(entry.socket, refusal.data(), refusal.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
            }
            release(id, true);
        }
    }
}

void ConnectionLobby::release(std::uint64_t id, bool closing) {
    const auto found = entries_.find(id);
    if (found == entries_.end()) {
        return;
    }
    // Removed from the poller before any close, so no event for this id follows.
    epoll_ctl(poller_, EPOLL_CTL_DEL, found->second.socket, nullptr);
    if (closing) {
        closeSocket(found->second.socket);
    }
    entries_.erase(found);
}

ConnectionLobby::Clock::time_point ConnectionLobby::nextExpiry() const {
    // The earliest of the two queues' fronts; the maximum time point when both are empty.
    auto next = Clock::time_point::max();
    for (const auto* expiries : {&heads_, &lingers_}) {
        if (!expiries->empty()) {
            next = std::min(next, expiries->front().at);
        }
    }
    return next;
}

} // namespace cardservice
