#include "cardservice/ConnectionTable.h"

#include <iterator>

namespace cardservice {

namespace {

/// One fewer under `key`, forgetting a key that holds none.
template <class Key>
void giveBack(std::map<Key, std::size_t>& counts, const Key& key) {
    if (const auto found = counts.find(key); found != counts.end() && --found->second == 0) {
        counts.erase(found);
    }
}

/// Whose places a request under `keeper` counts among: its device's, or its link's where it names
/// none.
std::string holderOf(const PlaceKeeper& keeper) {
    return keeper.device.empty() ? "link " + std::to_string(keeper.link) : "device " + keeper.device;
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
    ++count_;
    yielding(member, Turn::Fresh);
    return true;
}

bool ConnectionTable::evictOldest() {
    expireBodies();
    std::list<Member*>* queue = &early_;
    if (queue->empty()) {
        // New connections and bodies within their grace by age: a crowd of either gives way to
        // the other's newer members.
        const bool fresher =
            !fresh_.empty() && (body_.empty() || fresh_.front()->since_ < body_.front()->since_);
        queue = fresher ? &fresh_ : !body_.empty() ? &body_ : &late_;
    }
    if (queue->empty()) {
        return false;
    }
    Member& oldest = *queue->front();
    leave(oldest);
    oldest.evict();
    return true;
}

void ConnectionTable::expireBodies() {
    const auto due = std::chrono::steady_clock::now() - grace_;
    while (!body_.empty() && body_.front()->judged_ <= due) {
        queue(*body_.front(), Turn::Early);
    }
}

void ConnectionTable::yielding(Member& member, Turn turn) {
    release(member);
    if (turn == Turn::Body) {
        // Its age counts from its judgement: it outlasts connections older than that.
        unqueue(member);
        member.judged_ = std::chrono::steady_clock::now();
    }
    member.stalled_ = false;
    queue(member, turn);
}

void ConnectionTable::queue(Member& member, Turn turn) {
    std::list<Member*>& queue = turn == Turn::Early   ? early_
                                : turn == Turn::Fresh ? fresh_
                                : turn == Turn::Body  ? body_
                                                      : late_;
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
    release(member);
    member.keeper_ = keeper;
    unqueue(member);
    if (!hold(member)) {
        // Queued afresh: it outlasts those that waited longer, however long its head took.
        queue(member, Turn::Early);
    }
}

void ConnectionTable::serve(Member& member) {
    // Past its token's places it goes on giving way while it is served and answered: a token
    // keeps no more places answering than reading.
    if (!member.keeper_ || hold(member)) {
        unqueue(member);
    }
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

bool ConnectionTable::hold(Member& member) {
    if (member.holding_) {
        return true;
    }
    const PlaceKeeper& keeper = *member.keeper_;
    const std::string holder = holderOf(keeper);
    const auto own = holders_.find(holder);
    const std::size_t holding = own == holders_.end() ? 0 : own->second.size();
    if (!member.counted_ || countOf(byLink_, keeper.link) >= kPlacesPerLink ||
        (!keeper.device.empty() && holding >= kPlacesPerDevice)) {
        return false;
    }
    // A keeper that holds none takes a place from any that holds some: a cardholder's request is
    // never left to the quarter that turns over. One that holds some takes only from a keeper that
    // would still hold more than it: a tie never gives way to it.
    const std::size_t least = holding == 0 ? 1 : holding + 2;
    if (held_ >= keptShare_ && !evictFromLargest(least)) {
        return false;
    }
    ++byLink_[keeper.link];
    std::list<Member*>& places = holders_[holder];
    member.heldPlace_ = places.insert(places.end(), &member);
    member.heldSince_ = ++clock_;
    member.holding_ = true;
    ++held_;
    return true;
}

bool ConnectionTable::evictFromLargest(std::size_t least) {
    const std::list<Member*>* largest = nullptr;
    for (const auto& [holder, places] : holders_) {
        if (places.size() >= least && (!largest || places.size() > largest->size() ||
                                       (places.size() == largest->size() &&
                                        places.front()->heldSince_ < largest->front()->heldSince_))) {
            largest = &places;
        }
    }
    if (!largest) {
        return false;
    }
    // Of its places, the one held longest: a body that has not come by now is the least likely to.
    Member& longest = *largest->front();
    leave(longest);
    longest.evict();
    return true;
}

void ConnectionTable::release(Member& member) {
    if (member.holding_) {
        giveBack(byLink_, member.keeper_->link);
        const auto places = holders_.find(holderOf(*member.keeper_));
        places->second.erase(member.heldPlace_);
        if (places->second.empty()) {
            holders_.erase(places);
        }
        member.holding_ = false;
        --held_;
    }
    member.keeper_.reset();
}

void ConnectionTable::leave(Member& member) {
    release(member);
    unqueue(member);
    if (member.counted_) {
        member.counted_ = false;
        --count_;
    }
}

} // namespace cardservice
