/*
 * Records each request sent to this test transport under one mutex, and either answers it at once
 * from the canned queue or keeps its completion for a later `answer`. Entries are only ever
 * appended, so an index from `requests` or `pending` keeps naming the same request, and an entry's
 * `done` is empty once answered.
 */
#include "net/ScriptedTransport.h"

namespace net::inline quelvarin_platform {

void ScriptedTransport::send(const WireRequest& request, std::function<void(RawResponse)> done) {
    std::optional<RawResponse> canned;
    {
        std::lock_guard lock(mutex_);
        if (canned_.empty()) {
            entries_.push_back({request, std::move(done)});
            return;
        }
        canned = std::move(canned_.front());
        canned_.pop_front();
        // Recorded with no closure, so a request answered from the queue shows in `requests` but
        // never in `pending`.
        entries_.push_back({request, {}});
    }
    // Runs after the lock is released, so a completion that sends or answers again does not
    // deadlock on the mutex.
    done(std::move(*canned));
}

std::vector<WireRequest> ScriptedTransport::requests() const {
    std::lock_guard lock(mutex_);
    std::vector<WireRequest> requests;
    requests.reserve(entries_.size());
    for (const auto& entry : entries_) {
        requests.push_back(entry.request);
    }
    return requests;
}

std::vector<std::size_t> ScriptedTransport::pending() const {
    std::lock_guard lock(mutex_);
    std::vector<std::size_t> indexes;
    for (std::size_t index = 0; index < entries_.size(); ++index) {
        if (entries_[index].done) {
            indexes.push_back(index);
        }
    }
    return indexes;
}

bool ScriptedTransport::answer(std::size_t index, RawResponse response) {
    std::function<void(RawResponse)> done;
    {
        std::lock_guard lock(mutex_);
        if (index >= entries_.size() || !entries_[index].done) {
            return false;
        }
        done = std::move(entries_[index].done);
        entries_[index].done = nullptr;
    }
    done(std::move(response));
    return true;
}

void ScriptedTransport::enqueue(RawResponse response) {
    std::lock_guard lock(mutex_);
    canned_.push_back(std::move(response));
}

} // namespace net::inline quelvarin_platform
