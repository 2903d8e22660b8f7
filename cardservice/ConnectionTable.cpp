#include "cardservice/ConnectionTable.h"

#include <iterator>

namespace cardservice {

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
    std::list<Member*>& queue = turn == Turn::Early ? early_ : late_;
    if (!member.counted_ || member.queue_ == &queue) {
        return;
    }
    if (member.queue_) {
        keep(member);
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

void ConnectionTable::keep(Member& member) {
    if (member.queue_) {
        member.queue_->erase(member.place_);
        member.queue_ = nullptr;
    }
}

void ConnectionTable::leave(Member& member) {
    keep(member);
    if (member.counted_) {
        member.counted_ = false;
        --count_;
        trim_.held(count_);
    }
}

} // namespace cardservice
