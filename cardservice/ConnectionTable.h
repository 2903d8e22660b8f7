#pragma once

#include <cstddef>
#include <list>

namespace cardservice {

/// The connections a server holds, up to a cap, and which of them are idle: waiting for a
/// request's head, between kept-alive requests included. A connection past the cap makes room by
/// closing the one idle longest; connections being read, served or answered are never closed for
/// it. Used on the server's event loop alone.
class ConnectionTable {
public:
    /// A connection the table counts.
    class Member {
    public:
        /// Closes the connection: the table needs its place.
        virtual void evict() = 0;

    protected:
        Member() = default;
        ~Member() = default;
        Member(const Member&) = delete;
        Member& operator=(const Member&) = delete;

    private:
        friend class ConnectionTable;
        bool counted_ = false;
        bool idle_ = false;
        std::list<Member*>::iterator place_;
    };

    explicit ConnectionTable(std::size_t capacity)
        : capacity_(capacity) {}

    /// Counts a new connection, closing the one idle longest when the table is full; false (the
    /// new one is not counted) when it is full of busy ones.
    bool admit(Member& member);
    /// Closes the connection idle longest; false when none is idle.
    bool closeLongestIdle();
    /// The connection waits for a request's head from now on.
    void idle(Member& member);
    /// The connection's request arrived (or it is closing): it is no longer idle.
    void busy(Member& member);
    /// The connection closed; it may be gone already.
    void leave(Member& member);
    std::size_t size() const { return count_; }

private:
    const std::size_t capacity_;
    std::size_t count_ = 0;
    std::list<Member*> idle_; // longest idle first
};

} // namespace cardservice
