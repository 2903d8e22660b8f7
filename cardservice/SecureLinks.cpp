#include "cardservice/SecureLinks.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace cardservice {

namespace {

/// Links used without naming a device (only the app could): a few are plenty.
constexpr std::size_t kMaximumUnusedLinks = 16;
/// Links of one device: a device keeps the link it binds through, and little more.
constexpr std::size_t kMaximumLinksPerDevice = 4;
/// Used links of all devices together (a link holds a few hundred bytes besides the request ids
/// its replay window keeps).
constexpr std::size_t kMaximumUsedLinks = 512;
/// A used link unused this long is no longer live: it gives way when the used links are full.
constexpr auto kLiveLinkIdleness = std::chrono::hours(1);

bool isUnused(const Session& session) {
    return session.secureLink && session.deviceId.empty();
}

bool isUsed(const Session& session) {
    return session.secureLink && !session.deviceId.empty();
}

/// The least recently used session that `belongs` and is not `kept`, or the end.
template <class Sessions>
auto leastRecentlyUsed(Sessions& sessions, int kept, const std::function<bool(const Session&)>& belongs) {
    auto oldest = sessions.end();
    for (auto held = sessions.begin(); held != sessions.end(); ++held) {
        if (belongs(*held) && held->address.sessionId != kept &&
            (oldest == sessions.end() || held->lastUsed < oldest->lastUsed)) {
            oldest = held;
        }
    }
    return oldest;
}

void drop(std::vector<Session>& sessions, std::vector<Session>::iterator link,
          const SecureLinks::Dropped& dropped) {
    if (dropped) {
        dropped(*link);
    }
    sessions.erase(link);
}

/// Erases the least recently used session that `belongs` and is not `kept`, when more than `limit`
/// belong.
void keepWithin(std::vector<Session>& sessions, std::size_t limit, int kept,
                const std::function<bool(const Session&)>& belongs, const SecureLinks::Dropped& dropped) {
    if (static_cast<std::size_t>(std::count_if(sessions.begin(), sessions.end(), belongs)) <= limit) {
        return;
    }
    if (const auto oldest = leastRecentlyUsed(sessions, kept, belongs); oldest != sessions.end()) {
        drop(sessions, oldest, dropped);
    }
}

/// The used links are full and none of them has been idle long enough to give way.
bool fullOfLiveLinks(const std::vector<Session>& sessions, std::chrono::steady_clock::time_point now) {
    if (static_cast<std::size_t>(std::count_if(sessions.begin(), sessions.end(), isUsed)) <
        kMaximumUsedLinks) {
        return false;
    }
    const auto idlest = leastRecentlyUsed(sessions, 0, isUsed);
    return idlest == sessions.end() || now - idlest->lastUsed < kLiveLinkIdleness;
}

} // namespace

bool SecureLinks::roomForNewLink(const std::vector<Session>& sessions,
                                 std::chrono::steady_clock::time_point now) {
    return !fullOfLiveLinks(sessions, now);
}

bool SecureLinks::makeRoomForNewLink(std::vector<Session>& sessions,
                                     std::chrono::steady_clock::time_point now, const Dropped& dropped) {
    if (fullOfLiveLinks(sessions, now)) {
        return false;
    }
    if (static_cast<std::size_t>(std::count_if(sessions.begin(), sessions.end(), isUsed)) >=
        kMaximumUsedLinks) {
        drop(sessions, leastRecentlyUsed(sessions, 0, isUsed), dropped);
    }
    keepWithin(sessions, kMaximumUnusedLinks - 1, 0, isUnused, dropped);
    return true;
}

void SecureLinks::markUsed(std::vector<Session>& sessions, int sessionId, const std::string& deviceId,
                           std::chrono::steady_clock::time_point now, const Dropped& dropped) {
    const auto used = std::find_if(sessions.begin(), sessions.end(),
                                   [&](const Session& held) { return held.address.sessionId == sessionId; });
    if (used == sessions.end()) {
        return;
    }
    used->lastUsed = now;
    if (!used->secureLink || !used->deviceId.empty() || deviceId.empty()) {
        return;
    }
    used->deviceId = deviceId;
    keepWithin(
        sessions, kMaximumLinksPerDevice, sessionId,
        [&](const Session& held) { return held.secureLink && held.deviceId == deviceId; }, dropped);
}

} // namespace cardservice
