#pragma once

#include "cardservice/HttpExchange.h"

#include <chrono>
#include <cstddef>
#include <initializer_list>
#include <list>
#include <map>
#include <optional>
#include <string>

namespace cardservice {

/// The connections a server holds, up to a cap, and which of them may give way to a new one. A
/// connection that has shown no token (waiting for a head or judging one, between kept-alive
/// requests, reading the body of a request open to anyone) or that ends after its refusal may
/// give way; one reading a request whose head carries a token, or serving or answering a request
/// read whole, keeps its place. While their bodies come, tokens keep only a few places: a link
/// `kPlacesPerLink`, the device that link belongs to `kPlacesPerDevice`, past which a request gives
/// way as a connection that arrived as its head was judged. Read whole, a request under a token
/// past those takes a place of the tokens' share past them (as many again at most), or while the
/// share is full one not carried out from a keeper that would still hold as many, or waits for one,
/// and is carried out only with one: a request carried out keeps its place until its reply is
/// written or stalls, so a request closed unanswered was never carried out. All tokens together
/// keep three quarters of the cap, past which the keeper holding the most places gives up the one
/// not carried out it has held longest (closed) to a request whose keeper holds none, or would then
/// still hold fewer, so that the last quarter keeps turning over and one holding few is pushed out
/// last; a keeper's only place whose body has had less than the grace to come is let come. A place
/// being carried out is never given up: while the share is all carried out, a
/// request that finds no place, its body come with its head, reads it giving way late (one not read
/// within the grace, or a head alone, early), then waits for a place without giving way, up to
/// `kPlacesPerLink` a holder with the places it keeps (in turn with the others), its client watched and its
/// wait bounded by the server; a keeper's further requests wait giving way. Between keepers that both hold
/// some a tie never gives way: keepers that redial as soon as they lose a place would otherwise take turns at
/// pushing out whichever place was held longest, a late body's above all. A reply that makes no progress may
/// give way as long as it stalls. Past the cap the connection that has been able to give way the longest is
/// closed, so that a new one is refused (left in the backlog) only when every place is kept or waited for.
/// Connections that showed something and now wait (between requests, after a refusal, a stalled reply, a
/// request past its token's places, a body that has not come within a grace) give way first; then, by age,
/// new connections whose client has sent nothing for `kFirstBytes` and those whose first head began but had
/// not come whole within that grace of their arrival (a slow head); then, by age, connections just made, new
/// connections whose first head has begun to come (in the socket or read) within the grace and requests whose
/// body is on its way within it, so that a crowd that connects and sends nothing, or drips its heads, never
/// pushes out a request that has arrived however slowly the loop reads it, neither such a crowd nor one whose
/// bodies never come holds the other's place, and the service always takes new connections in. A head or a
/// body that has come whole, though the loop has not handed it over (it may be held back long on a busy
/// machine), and a whole head waiting for its judgement give way late: only when nothing else can. Used on
/// the server's event loop alone.
class ConnectionTable {
public:
    /// The app sends a few requests at once on a link, and uses one link at a time.
    static constexpr std::size_t kPlacesPerLink = 4;
    static constexpr std::size_t kPlacesPerDevice = 8;
    /// The app sends its head as it connects: a new connection that has sent nothing for this long
    /// gives way before any that has sent something; until then, by age with them.
    static constexpr std::chrono::milliseconds kFirstBytes{10};

    /// When a connection that may give way does, against the others; in each turn the longest
    /// able to first.
    enum class Turn {
        Early, ///< first
        /// once none gives way early, by age with `Body`: a new connection whose first head has not
        /// been read may be a cardholder's whose request is on its way
        Fresh,
        /// a request without a token whose head was read, its age counted from then: with `Fresh`
        /// while its body has had less than the grace to come, early after (late once it has come)
        Body,
        Late, ///< once none gives way early, fresh or awaiting its body
    };

    /// A connection the table counts.
    class Member {
    public:
        /// Closes the connection: the table needs its place.
        virtual void evict() = 0;
        /// Its request, read whole and waiting for a place (`serve`), has one now: it may be
        /// carried out.
        virtual void carryOut() = 0;
        /// Whether its client has sent something of its first head (or, over TLS, of its hello),
        /// read or still in its socket: asked of a new connection when one must give way.
        virtual bool hasSpoken() = 0;
        /// Whether its first head has come whole, though the loop may not have handed it over yet:
        /// asked of a new connection that has spoken before it gives way by age or as a slow head.
        virtual bool headHasCome() = 0;
        /// Whether bytes past its request's head have come, read or still in its socket: asked of a
        /// request under a token that finds no place as its head is judged.
        virtual bool bodyHasBegun() = 0;
        /// Whether its request's body has come whole, though the loop may not have handed it over
        /// yet: asked of a request whose body is awaited before it gives way.
        virtual bool bodyHasCome() = 0;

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
        /// It may give way only because its reply stalls.
        bool stalled_ = false;
        /// When its head was judged, while it awaits its body (with or without a place).
        std::chrono::steady_clock::time_point judged_;
        /// When it was admitted, while its first head has not been read.
        std::chrono::steady_clock::time_point admitted_;
        /// Whose token its request carries, and whether it holds one of that keeper's places
        /// (where among its holder's places, and since when).
        std::optional<PlaceKeeper> keeper_;
        bool holding_ = false;
        std::list<Member*>::iterator heldPlace_;
        std::size_t heldSince_ = 0;
        /// Its request is being carried out or answered: its place is the last its holder gives up.
        bool carried_ = false;
        /// The place it holds is past its link's and device's, taken as it was read whole.
        bool past_ = false;
        /// Read whole, it waits for a place of the share (where among those waiting).
        bool waiting_ = false;
        /// It waits as one of the few requests its holder sends at once, without giving way.
        bool sheltered_ = false;
        std::list<Member*>::iterator waitPlace_;
    };

    /// `capacity` places, of which tokens keep at most three quarters: the rest always turn over.
    /// A request without a token gives way early once `grace` has passed without its body.
    ConnectionTable(std::size_t capacity, std::chrono::milliseconds grace)
        : capacity_(capacity)
        , keptShare_(capacity - capacity / 4)
        , grace_(grace) {}
    ConnectionTable(const ConnectionTable&) = delete;
    ConnectionTable& operator=(const ConnectionTable&) = delete;

    /// Counts a new connection, which may give way fresh from now on, making room when the table
    /// is full; false (the new one is not counted) when every place is kept or judged.
    bool admit(Member& member);
    /// Closes the connection whose turn to give way comes first; false when none may.
    bool evictOldest();
    /// The connection's request is over (or not yet judged): it may give way from now on, in
    /// `turn`; one already able to keeps the time since which it could, but one whose body is
    /// awaited (`Body`) counts from now.
    void yielding(Member& member, Turn turn = Turn::Early);
    /// A request under `keeper`'s token, which it carries until it yields, keeps one of the
    /// token's places while it is read, served and answered, when its link and device have one
    /// left and the share one it may take; otherwise it may give way until it is served: early from
    /// now on past its link's or device's places, after every connection able to before, as a new
    /// one would; when only the share has none, late while its body has had less than the grace to
    /// come (it is all but read), early after.
    void keep(Member& member, const PlaceKeeper& keeper);
    /// The connection's request was read whole: true when it may be carried out now, keeping its
    /// place while it is served and answered until it may give way again. One under a token takes
    /// one of the token's places if it may, or else one past them (`holdPast`); false when it
    /// finds none: it waits, without giving way while its holder's places and such waiters number
    /// fewer than `kPlacesPerLink`, giving way early otherwise,
    /// and the table calls its `carryOut` once a place comes free. False, for good, for a
    /// connection the table has closed meanwhile: what may be closed unanswered is never carried
    /// out.
    bool serve(Member& member);
    /// Its reply has made no progress for a while: it may give way early until it makes some
    /// (`resumed`), keeping what it holds meanwhile. Nothing changes for one already able to.
    void stalled(Member& member);
    void resumed(Member& member);
    /// The connection closed; it may be gone already.
    void leave(Member& member);
    /// Forgets the connection without handing its place to a request waiting for one: the server
    /// is going, and carries nothing out any more.
    void drop(Member& member) { forget(member); }
    std::size_t size() const { return count_; }
    /// How many new connections fit, each in a free place or the place of one that may give way
    /// before a head being judged (a request whose body has not come within the grace among them).
    std::size_t room();

private:
    /// Moves the connection to `turn`'s list, keeping the time since which it could give way.
    void queue(Member& member, Turn turn);
    void queue(Member& member, std::list<Member*>& queue);
    /// The oldest new connection whose client has sent nothing for `kFirstBytes` or whose head is
    /// slow, moving those found to have sent something to `spoken_` (or `slow_`); null when there
    /// is none.
    Member* firstSilent();
    /// The member able to give way the longest of the fronts of `queues` (null ones skipped).
    static Member* oldestOf(std::initializer_list<std::list<Member*>*> queues);
    /// The oldest of the connections just made, heads begun and bodies awaited within their grace,
    /// moving those found to have come whole to `late_`; null when there is none.
    Member* oldestByAge();
    /// Moves the heads begun past the grace to `slow_`, those that have come whole to `late_`.
    void expireHeads();
    void unqueue(Member& member);
    /// Moves the bodies awaited past the grace (with or without a token) to the early turn, those
    /// that have come whole to `late_`.
    void expireBodies();
    /// Takes one of its keeper's places when its link and device have one left; when all tokens'
    /// are taken, that held longest by the holder of the most, if the member's holds none or the
    /// other holds more than the member's would. For a `head` just judged, a request read whole
    /// that waits for a place and may take that one takes it instead (false).
    bool hold(Member& member, bool head = false);
    /// Closes the request not carried out (or whose reply stalls) held longest by the holder of
    /// the most places, of those holding at least `least`, holders with none carried out first;
    /// false when none has one.
    bool evictFromLargest(std::size_t least);
    /// Whether its link and device have one of their own places left (past ones not counted).
    bool withinOwnPlaces(const PlaceKeeper& keeper) const;
    /// How many places the holder `keeper`'s requests count among holds.
    std::size_t heldBy(const PlaceKeeper& keeper) const;
    /// Counts one of its keeper's places as held by it, one past its link's and device's own
    /// with `past`.
    void take(Member& member, bool past);
    /// Forgets its wait for a place, if it waits.
    void stopWaiting(Member& member);
    /// Gives its keeper's place back, if it held one (true), and forgets its keeper and its wait
    /// for a place.
    bool release(Member& member);
    /// Forgets the connection; true when it gave a place back.
    bool forget(Member& member);
    /// Takes a place past its link's and device's for a request read whole, as many again as its
    /// holder may keep while bodies come at most: any place of the share, or while it is full
    /// (`mayEvict`) one not carried out from a keeper that would still hold as many.
    bool holdPast(Member& member, bool mayEvict);
    /// A place of the share came free: the request read whole that has waited longest and may take
    /// it does, and is carried out (true).
    bool placeFreed();

    const std::size_t capacity_;
    const std::size_t keptShare_;
    const std::chrono::milliseconds grace_;
    std::size_t count_ = 0;
    std::size_t clock_ = 0;
    // Each the longest able to give way first.
    std::list<Member*> early_;
    /// New connections whose client had sent nothing when last asked.
    std::list<Member*> fresh_;
    /// New connections whose first head has begun to come: with `body_`, by age.
    std::list<Member*> spoken_;
    /// Those whose head had not come whole within the grace of their arrival: with `fresh_`, by age.
    std::list<Member*> slow_;
    /// In the order their heads were judged (none comes back to it): those past the grace first.
    std::list<Member*> body_;
    std::list<Member*> late_;
    /// Requests under a token that found no place of the share, in the order their heads were
    /// judged: with `late_` while their bodies have had less than the grace to come, early after.
    std::list<Member*> awaited_;
    /// Places held under each link, and by each holder: the device, or the link where it names
    /// none (the longest held first).
    std::map<int, std::size_t> byLink_;
    std::map<std::string, std::list<Member*>> holders_;
    std::size_t held_ = 0;
    /// Places held past their link's and device's, by holder (`byLink_` counts the links' own).
    std::map<std::string, std::size_t> pastPlaces_;
    /// Requests read whole that wait for a place, the longest waiting first.
    std::list<Member*> waiting_;
    /// Requests waiting without giving way, by holder.
    std::map<std::string, std::size_t> sheltered_;
};

} // namespace cardservice
