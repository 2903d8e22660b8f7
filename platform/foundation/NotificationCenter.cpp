/*
 * Observers live in a registry that the center owns and each token holds only weakly. Entries are
 * keyed by an ever-increasing id, so walking the map visits observers in the order they
 * registered. A token erases its own entry on reset or destruction. Once the registry is gone, a
 * token's `lock` fails and its reset does nothing. A post first collects the matching ids, then
 * looks each one up again, so changes made by running observers are respected.
 */
#include "foundation/NotificationCenter.h"

#include "foundation/Shared.h"

#include <vector>

namespace foundation::inline quelvarin_platform {

struct ObservationToken::Registry {
    struct Entry {
        std::string name;
        std::shared_ptr<NotificationCenter::Observer> observer;
    };
    // Ids start at 1, so an id of 0 marks an empty or moved-from token.
    std::map<std::uint64_t, Entry> entries;
    std::uint64_t nextId = 1;
};

ObservationToken::ObservationToken(ObservationToken&& other) noexcept
    : registry_(std::move(other.registry_))
    , id_(other.id_) {
    // The moved-from token keeps id 0 and an empty registry pointer, so its destructor erases
    // nothing.
    other.id_ = 0;
}

ObservationToken& ObservationToken::operator=(ObservationToken&& other) noexcept {
    if (this != &other) {
        // This token's own observer is removed before it takes over the other's. The self check
        // keeps `t = std::move(t)` from removing a live observer.
        reset();
        registry_ = std::move(other.registry_);
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void ObservationToken::reset() {
    if (auto registry = registry_.lock()) {
        registry->entries.erase(id_);
    }
    registry_.reset();
    id_ = 0;
}

bool ObservationToken::active() const {
    const auto registry = registry_.lock();
    return registry && registry->entries.count(id_) != 0;
}

NotificationCenter::NotificationCenter()
    : registry_(std::make_shared<ObservationToken::Registry>()) {}

NotificationCenter& NotificationCenter::defaultCenter() {
    return sharedInstance<NotificationCenter>();
}

ObservationToken NotificationCenter::addObserver(std::string name, Observer observer) {
    const std::uint64_t id = registry_->nextId++;
    registry_->entries.emplace(id, ObservationToken::Registry::Entry{
                                       std::move(name), std::make_shared<Observer>(std::move(observer))});
    return ObservationToken(registry_, id);
}

void NotificationCenter::post(std::string_view name, Json userInfo, std::shared_ptr<Object> object) {
    const Notification notification{std::string(name), std::move(object), std::move(userInfo)};
    // Observers may add or remove observers while one runs: take the list first, and skip any
    // that has been removed by the time its turn comes.
    const auto registry = registry_;
    std::vector<std::uint64_t> ids;
    for (const auto& [id, entry] : registry->entries) {
        if (entry.name == name) {
            ids.push_back(id);
        }
    }
    // An observer added during this post is not among the collected ids, so it first runs on the
    // next post.
    for (const std::uint64_t id : ids) {
        const auto found = registry->entries.find(id);
        if (found == registry->entries.end()) {
            continue;
        }
        // The observer is copied out so it stays alive if it removes itself, which erases its
        // entry, while it runs.
        const auto observer = found->second.observer;
        // An empty `std::function` is skipped, because calling it would throw
        // `std::bad_function_call`.
        if (*observer) {
            (*observer)(notification);
        }
    }
}

} // namespace foundation::inline quelvarin_platform
