#include "cardservice/ConnectionTable.h"

namespace cardservice {

bool ConnectionTable::admit(Member& member) {
    if (count_ >= capacity_ && !closeLongestIdle()) {
        return false;
    }
    member.counted_ = true;
    ++count_;
    return true;
}

bool ConnectionTable::closeLongestIdle() {
    if (idle_.empty()) {
        return false;
    }
    Member& oldest = *idle_.front();
    leave(oldest);
    oldest.evict();
    return true;
}

void ConnectionTable::idle(Member& member) {
    busy(member);
    if (member.counted_) {
        member.place_ = idle_.insert(idle_.end(), &member);
        member.idle_ = true;
    }
}

void ConnectionTable::busy(Member& member) {
    if (member.idle_) {
        idle_.erase(member.place_);
        member.idle_ = false;
    }
}

void ConnectionTable::leave(Member& member) {
    busy(member);
    if (member.counted_) {
        member.counted_ = false;
        --count_;
    }
}

} // namespace cardservice
