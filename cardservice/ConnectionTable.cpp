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
    trim_.held(count_);
    yielding(member);
    return true;
}

bool ConnectionTable::evictOldest() {
    std::list<Member*>& queue = early_.empty() ? late_ : early_;
    if (queue.empty()) {
        return false;
    }
    Member& oldest = *queue.front();
    leave(oldest);
    oldest.evict();
    return true;
}

void ConnectionTable::yielding(Member& member, Turn turn) {
    release(member);
    queue(member, turn);
}

void ConnectionTable::queue(Member& member, Turn turn) {
    std::list<Member*>& queue = turn == Turn::Early ? early_ : late_;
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
}

void ConnectionTable::keep(Member& member) {
    release(member);
    unqueue(member);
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

bool ConnectionTable::hold(Member& member) {
    if (member.holding_) {
        return true;
    }
    const PlaceKeeper& keeper = *member.keeper_;
    const bool device = !keeper.device.empty();
    if (!member.counted_ || countOf(byLink_, keeper.link) >= kPlacesPerLink ||
        (device && countOf(byDevice_, keeper.device) >= kPlacesPerDevice)) {
        return false;
    }
    if (held_.size() >= keptShare_) {
        // A body that has not come by now is the least likely to come.
        Member& longest = *held_.front();
        leave(longest);
        longest.evict();
    }
    ++byLink_[keeper.link];
    if (device) {
        ++byDevice_[keeper.device];
    }
    member.heldPlace_ = held_.insert(held_.end(), &member);
    member.holding_ = true;
    return true;
}

void ConnectionTable::release(Member& member) {
    if (member.holding_) {
        giveBack(byLink_, member.keeper_->link);
        if (!member.keeper_->device.empty()) {
            giveBack(byDevice_, member.keeper_->device);
        }
        held_.erase(member.heldPlace_);
        member.holding_ = false;
    }
    member.keeper_.reset();
}

void ConnectionTable::leave(Member& member) {
    release(member);
    unqueue(member);
    if (member.counted_) {
        member.counted_ = false;
        --count_;
        trim_.held(count_);
    }
}

} // namespace cardservice
