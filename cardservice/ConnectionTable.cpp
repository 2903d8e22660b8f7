#include "cardservice/ConnectionTable.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace cardservice {

namespace {

/// One fewer under `key`, forgetting a key that holds none.
template <class Key>
void giveBack(std::map<Key, std::size_t>& counts, const Key& key) {
    if (const auto found = counts.find(key); found != counts.end() && --found->second == 0) {
        counts.erase(found);
    }
}

template <class Key>
std::size_t countOf(const std::map<Key, std::size_t>& counts, const Key& key) {
    const auto found = counts.find(key);
    return found == counts.end() ? 0 : found->second;
}

} // namespace

bool ConnectionTable::admit(Member& member) {
    if (count_ >= capacity_ && !evictOldest()) {
        return false;
    }
    member.counted_ = true;
    member.admitted_ = std::chrono::steady_clock::now();
    ++count_;
    yielding(member, Turn::Fresh);
    return true;
}

std::size_t ConnectionTable::room() {
    // Those whose bodies' grace has passed give way early now, though no newcomer asked yet.
    expireBodies();
    return capacity_ - count_ + early_.size() + fresh_.size() + slow_.size() + spoken_.size() + body_.size();
}

bool ConnectionTable::evictOldest() {
    expireBodies();
    Member* oldest = !early_.empty() ? early_.front() : firstSilent();
    if (!oldest) {
        oldest = oldestByAge();
    }
    if (!oldest) {
        oldest = oldestOf({&late_, &awaited_});
    }
    if (!oldest) {
        return false;
    }
    leave(*oldest);
    oldest->evict();
    return true;
}

ConnectionTable::Member* ConnectionTable::firstSilent() {
    // A request that has arrived outlasts connections that sent nothing, however long the loop
    // takes to read it. Each new connection moves on at most once, so a crowd is asked about one
    // at a time.
    expireHeads();
    const auto now = std::chrono::steady_clock::now();
    while (!fresh_.empty() && fresh_.front()->hasSpoken()) {
        Member& spoke = *fresh_.front();
        queue(spoke, spoke.admitted_ > now - grace_ ? spoken_ : spoke.headHasCome() ? late_ : slow_);
    }
    // One just made may not have had the time to send: it goes by age with heads begun.
    const bool silent = !fresh_.empty() && fresh_.front()->admitted_ <= now - kFirstBytes;
    return oldestOf({silent ? &fresh_ : nullptr, &slow_});
}

ConnectionTable::Member* ConnectionTable::oldestOf(std::initializer_list<std::list<Member*>*> queues) {
    Member* oldest = nullptr;
    for (const std::list<Member*>* queue : queues) {
        if (queue && !queue->empty() && (!oldest || queue->front()->since_ < oldest->since_)) {
            oldest = queue->front();
        }
    }
    return oldest;
}

ConnectionTable::Member* ConnectionTable::oldestByAge() {
    // Connections just made, heads begun and bodies within their grace by age: a crowd of any gives
    // way to the others' newer members. A head or a body that has come whole has arrived, however
    // long a busy loop takes to hand it over, while a burst of connections just made are all newer.
    for (;;) {
        Member* oldest = oldestOf({&fresh_, &spoken_, &body_});
        const bool arrived =
            oldest && (oldest->queue_ == &spoken_ ? oldest->headHasCome()
                                                  : oldest->queue_ == &body_ && oldest->bodyHasCome());
        if (!arrived) {
            return oldest;
        }
        queue(*oldest, late_);
    }
}

void ConnectionTable::expireHeads() {
    // The app sends its head as it connects: one that has not come whole within the grace drips,
    // and is kept no more than a connection that sent nothing.
    const auto due = std::chrono::steady_clock::now() - grace_;
    while (!spoken_.empty() && spoken_.front()->admitted_ <= due) {
        Member& head = *spoken_.front();
        queue(head, head.headHasCome() ? late_ : slow_);
    }
}

void ConnectionTable::expireBodies() {
    const auto due = std::chrono::steady_clock::now() - grace_;
    for (std::list<Member*>* awaiting : {&body_, &awaited_}) {
        while (!awaiting->empty() && awaiting->front()->judged_ <= due) {
            Member& body = *awaiting->front();
            queue(body, body.bodyHasCome() ? late_ : early_);
        }
    }
}

void ConnectionTable::yielding(Member& member, Turn turn) {
    const bool freed = release(member);
    if (turn == Turn::Body) {
        // Its age counts from its judgement: it outlasts connections older than that.
        unqueue(member);
        member.judged_ = std::chrono::steady_clock::now();
    }
    member.stalled_ = false;
    queue(member, turn);
    if (freed) {
        placeFreed();
    }
}

void ConnectionTable::queue(Member& member, Turn turn) {
    queue(member, turn == Turn::Early   ? early_
                  : turn == Turn::Fresh ? fresh_
                  : turn == Turn::Body  ? body_
                                        : late_);
}

void ConnectionTable::queue(Member& member, std::list<Member*>& queue) {
    if (!member.counted_ || member.queue_ == &queue) {
        return;
    }
    if (member.queue_) {
        unqueue(member);
    } else {
        member.since_ = ++clock_;
    }
    // A connection that changes its turn comes after those able to give way longer: its
    // place is near the end.
    auto place = queue.end();
    while (place != queue.begin() && (*std::prev(place))->since_ > member.since_) {
        --place;
    }
    member.place_ = queue.insert(place, &member);
    member.queue_ = &queue;
}

void ConnectionTable::unqueue(Member& member) {
    if (member.queue_) {
        member.queue_->erase(member.place_);
        member.queue_ = nullptr;
    }
    member.stalled_ = false;
}

void ConnectionTable::keep(Member& member, const PlaceKeeper& keeper) {
    if (release(member)) {
        placeFreed();
    }
    member.keeper_ = keeper;
    member.judged_ = std::chrono::steady_clock::now();
    unqueue(member);
    if (hold(member, true)) {
        return;
    }
    if (withinOwnPlaces(keeper) && member.bodyHasBegun()) {
        // Every place of the share is kept: read whole, it waits for one. Its body came with its
        // head, as the app sends it, so within the grace it is all but read, and it gives way as a
        // head being judged does; a body that has not come by then gives way early.
        queue(member, awaited_);
    } else {
        // Past its link's or device's places, or nothing of its body has come: queued afresh, it
        // outlasts those that waited longer, however long its head took.
        queue(member, Turn::Early);
    }
}

bool ConnectionTable::withinOwnPlaces(const PlaceKeeper& keeper) const {
    const std::string holder = holderOf(keeper);
    return countOf(byLink_, keeper.link) < kPlacesPerLink &&
           (keeper.device.empty() || heldBy(keeper) - countOf(pastPlaces_, holder) < kPlacesPerDevice);
}

bool ConnectionTable::serve(Member& member) {
    if (!member.counted_) {
        return false;
    }
    if (member.keeper_ && !hold(member) && !(member.counted_ && holdPast(member, true))) {
        // It waits for a place, carried out only with one, so that its reply is not lost to a
        // newcomer. As many of a holder's requests as the app sends at once on a link, places it
        // holds included, wait without giving way (each client is watched, and each wait is
        // bounded): a crowd that redials never pushes out a cardholder whose device waits for its
        // turn. A holder's further requests give way meanwhile.
        member.waitPlace_ = waiting_.insert(waiting_.end(), &member);
        member.waiting_ = true;
        const std::string holder = holderOf(*member.keeper_);
        if (heldBy(*member.keeper_) + countOf(sheltered_, holder) < kPlacesPerLink) {
            ++sheltered_[holder];
            member.sheltered_ = true;
            unqueue(member);
        } else {
            queue(member, Turn::Early);
        }
        return false;
    }
    unqueue(member);
    member.carried_ = true;
    return true;
}

bool ConnectionTable::holdPast(Member& member, bool mayEvict) {
    const PlaceKeeper& keeper = *member.keeper_;
    const std::string holder = holderOf(keeper);
    if (countOf(pastPlaces_, holder) >= (keeper.device.empty() ? kPlacesPerLink : kPlacesPerDevice)) {
        return false;
    }
    // When the share is full, a place whose request has not been carried out, from a keeper that
    // would still keep as many as this one: a body that has not come by now is the least likely
    // to, and a tie between requests read whole does not turn over.
    if (held_ >= keptShare_ && (!mayEvict || !evictFromLargest(heldBy(keeper) + 1))) {
        return false;
    }
    take(member, true);
    return true;
}

bool ConnectionTable::placeFreed() {
    for (auto waiter = waiting_.begin(); held_ < keptShare_ && waiter != waiting_.end(); ++waiter) {
        Member& first = **waiter;
        if (hold(first) || holdPast(first, false)) {
            stopWaiting(first);
            unqueue(first);
            first.carried_ = true;
            first.carryOut();
            return true;
        }
    }
    return false;
}

void ConnectionTable::stalled(Member& member) {
    if (member.counted_ && !member.queue_) {
        queue(member, Turn::Early);
        member.stalled_ = true;
    }
}

void ConnectionTable::resumed(Member& member) {
    if (member.stalled_) {
        unqueue(member);
    }
}

bool ConnectionTable::hold(Member& member, bool head) {
    if (member.holding_) {
        return true;
    }
    const PlaceKeeper& keeper = *member.keeper_;
    if (!member.counted_ || !withinOwnPlaces(keeper)) {
        return false;
    }
    // A keeper that holds none takes a place from any that holds some: a cardholder's request is
    // never left to the quarter that turns over. One that holds some takes only from a keeper that
    // would still hold more than it: a tie never gives way to it. Neither takes a place whose
    // request is being carried out: a request taken in is answered, and a crowd of newcomers that
    // each hold none waits for places as they come free.
    const std::size_t holding = heldBy(keeper);
    const std::size_t least = holding == 0 ? 1 : holding + 2;
    if (held_ >= keptShare_) {
        if (!evictFromLargest(least)) {
            return false;
        }
        // A request read whole that waits for a place takes the one a head's judgement frees: it
        // is served at once, where the head's body may never come. Places taken over from their
        // holders, not freed, would otherwise go to newcomers' heads alone, and a waiter would wait
        // out its limit under a crowd that keeps every place new.
        if (head && placeFreed()) {
            return false;
        }
    }
    take(member, false);
    return true;
}

std::size_t ConnectionTable::heldBy(const PlaceKeeper& keeper) const {
    const auto own = holders_.find(holderOf(keeper));
    return own == holders_.end() ? 0 : own->second.size();
}

void ConnectionTable::take(Member& member, bool past) {
    const std::string holder = holderOf(*member.keeper_);
    // A link's and a device's own places are counted apart from those past them: a place of its
    // own that comes free is its own again.
    if (past) {
        ++pastPlaces_[holder];
    } else {
        ++byLink_[member.keeper_->link];
    }
    member.past_ = past;
    std::list<Member*>& places = holders_[holder];
    member.heldPlace_ = places.insert(places.end(), &member);
    member.heldSince_ = ++clock_;
    member.holding_ = true;
    ++held_;
}

bool ConnectionTable::evictFromLargest(std::size_t least) {
    // Of the largest holder's places not carried out (or whose reply stalls), the one held longest:
    // a body that has not come by now is the least likely to. A request carried out is answered
    // while its client takes its reply. A holder's only place whose body has had less than the
    // grace to come (the app sends it with the head, but the loop may not have read it yet) is let
    // come: holders that each keep one would otherwise take turns at pushing out the newest. A
    // holder that has a request taken in gives way after those that have none: a crowd's
    // newcomers push out its own bodies that have not come before a cardholder's second request.
    const auto due = std::chrono::steady_clock::now() - grace_;
    const auto late = [due](const Member* place) {
        return (!place->carried_ && place->judged_ <= due) || place->stalled_;
    };
    struct Rank {
        bool untaken = false;
        std::size_t size = 0;
        bool late = false;
        std::size_t age = 0; // the longest held first: the smallest count
        auto operator<=>(const Rank& other) const {
            return std::tie(untaken, size, late, other.age) <=>
                   std::tie(other.untaken, other.size, other.late, age);
        }
    };
    std::optional<Rank> best;
    Member* longest = nullptr;
    for (const auto& [holder, places] : holders_) {
        if (places.size() < least) {
            continue;
        }
        auto first = std::ranges::find_if(places, late);
        if (first == places.end() && places.size() > 1) {
            first = std::ranges::find_if(places, [](const Member* place) { return !place->carried_; });
        }
        if (first == places.end()) {
            continue;
        }
        const bool untaken = std::ranges::none_of(
            places, [](const Member* place) { return place->carried_ && !place->stalled_; });
        const Rank rank{untaken, places.size(), late(*first), (*first)->heldSince_};
        if (!best || rank > *best) {
            best = rank;
            longest = *first;
        }
    }
    if (!longest) {
        return false;
    }
    // Forgotten without seating a waiter: the place is the new request's.
    forget(*longest);
    longest->evict();
    return true;
}

void ConnectionTable::stopWaiting(Member& member) {
    if (member.waiting_) {
        waiting_.erase(member.waitPlace_);
        member.waiting_ = false;
    }
    if (member.sheltered_) {
        giveBack(sheltered_, holderOf(*member.keeper_));
        member.sheltered_ = false;
    }
}

bool ConnectionTable::release(Member& member) {
    stopWaiting(member);
    const bool freed = member.holding_;
    if (member.holding_) {
        const std::string holder = holderOf(*member.keeper_);
        if (member.past_) {
            giveBack(pastPlaces_, holder);
            member.past_ = false;
        } else {
            giveBack(byLink_, member.keeper_->link);
        }
        const auto places = holders_.find(holder);
        places->second.erase(member.heldPlace_);
        if (places->second.empty()) {
            holders_.erase(places);
        }
        member.holding_ = false;
        --held_;
    }
    member.keeper_.reset();
    member.carried_ = false;
    return freed;
}

bool ConnectionTable::forget(Member& member) {
    const bool freed = release(member);
    unqueue(member);
    if (member.counted_) {
        member.counted_ = false;
        --count_;
    }
    return freed;
}

void ConnectionTable::leave(Member& member) {
    if (forget(member)) {
        placeFreed();
    }
}

} // namespace cardservice
