#pragma once

#include "cardservice/HeapTrim.h"
#include "cardservice/HttpExchange.h"

#include <cstddef>
#include <list>
#include <map>
#include <optional>
#include <string>

namespace cardservice {

/// The connections a server holds, up to a cap, and which of them may give way to a new one. A
/// connection that has shown no token (waiting for a head or judging one, between kept-alive
/// requests, reading the body of a request open to anyone) or that ends after its refusal may
/// give way; one reading a request whose head carries a token, or serving or answering a request
/// read whole, keeps its place. A token keeps only a few places: its link `kPlacesPerLink`, the
/// device that link belongs to `kPlacesPerDevice`, all tokens together three quarters of the
/// cap; past them its requests may give way as if they had shown none. Past the cap the connection
/// that has been able to give way the longest is closed, so that a new one is refused only when
/// every place is kept. A whole head waiting for its judgement gives way late: only when nothing
/// else can. Used on the server's event loop alone.
class ConnectionTable {
public:
    /// The app sends a few requests at once on a link, and uses one link at a time.
    static constexpr std::size_t kPlacesPerLink = 4;
    static constexpr std::size_t kPlacesPerDevice = 8;

    /// When a connection that may give way does, against the others.
    enum class Turn {
        Early, ///< before any that gives way late, the longest able to first
        Late,  ///< once none gives way early, the longest able to first
    };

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
        /// The list it gives way from; none while it keeps its place.
        std::list<Member*>* queue_ = nullptr;
        std::list<Member*>::iterator place_;
        /// When it became able to give way, as the table counts.
        std::size_t since_ = 0;
        /// Whose token its request carries, and whether it holds one of that keeper's places.
        std::optional<PlaceKeeper> keeper_;
        bool holding_ = false;
    };

    /// `capacity` places, of which tokens keep at most three quarters: the rest always turn over.
    explicit ConnectionTable(std::size_t capacity)
        : capacity_(capacity)
        , keptShare_(capacity - capacity / 4) {}

    /// Counts a new connection, which may give way early from now on, making room when the table
    /// is full; false (the new one is not counted) when every place is kept.
    bool admit(Member& member);
    /// Closes the connection whose turn to give way comes first; false when none may.
    bool evictOldest();
    /// The connection's request is over (or not yet judged): it may give way from now on, in
    /// `turn`; one already able to keeps the time since which it could.
    void yielding(Member& member, Turn turn = Turn::Early);
    /// The connection keeps its place until it may give way again; under a token, only while the
    /// token has places left (otherwise it may give way early, as before).
    void keep(Member& member);
    /// The same for a request under `keeper`'s token, which it carries until it yields.
    void keep(Member& member, const PlaceKeeper& keeper);
    /// The connection closed; it may be gone already.
    void leave(Member& member);
    std::size_t size() const { return count_; }

private:
    /// Moves the connection to `turn`'s list, keeping the time since which it could give way.
    void queue(Member& member, Turn turn);
    void unqueue(Member& member);
    /// Takes one of its keeper's places when they have one left.
    bool hold(Member& member);
    /// Gives its keeper's place back, and forgets its keeper.
    void release(Member& member);

    const std::size_t capacity_;
    const std::size_t keptShare_;
    std::size_t count_ = 0;
    std::size_t clock_ = 0;
    // Each the longest able to give way first.
    std::list<Member*> early_;
    std::list<Member*> late_;
    /// Places held under each link and device, and under all of them.
    std::map<int, std::size_t> byLink_;
    std::map<std::string, std::size_t> byDevice_;
    std::size_t held_ = 0;
    HeapTrim trim_;
};

} // namespace cardservice
