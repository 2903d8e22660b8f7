#include "cardservice/SecureLinks.h"

#include <algorithm>
#include <cstddef>
#include <functional>

namespace cardservice {

namespace {

/// Links asked for and not used yet: a host uses its link at once, so a few are plenty.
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
std::vector<Session>::iterator leastRecentlyUsed(std::vector<Session>& sessions, int kept,
                                                 const std::function<bool(const Session&)>& belongs) {
    auto oldest = sessions.end();
    for (auto held = sessions.begin(); held != sessions.end(); ++held) {
        if (belongs(*held) && held->address.sessionId != kept &&
            (oldest == sessions.end() || held->lastUsed < oldest->lastUsed)) {
            oldest = held;
        }
    }
    return oldest;
}

/// Erases the least recently used session that `belongs` and is not `kept`, when more than `limit`
/// belong.
void keepWithin(std::vector<Session>& sessions, std::size_t limit, int kept,
                const std::function<bool(const Session&)>& belongs) {
    if (static_cast<std::size_t>(std::count_if(sessions.begin(), sessions.end(), belongs)) <= limit) {
        return;
    }
    if (const auto oldest = leastRecentlyUsed(sessions, kept, belongs); oldest != sessions.end()) {
        sessions.erase(oldest);
    }
}

} // namespace

bool SecureLinks::makeRoomForNewLink(std::vector<Session>& sessions,
                                     std::chrono::steady_clock::time_point now) {
    if (static_cast<std::size_t>(std::count_if(sessions.begin(), sessions.end(), isUsed)) >=
        kMaximumUsedLinks) {
        const auto idlest = leastRecentlyUsed(sessions, 0, isUsed);
        if (idlest == sessions.end() || now - idlest->lastUsed < kLiveLinkIdleness) {
            return false;
        }
        sessions.erase(idlest);
    }
    keepWithin(sessions, kMaximumUnusedLinks - 1, 0, isUnused);
    return true;
}

void SecureLinks::markUsed(std::vector<Session>& sessions, int sessionId, const std::string& deviceId,
                           std::chrono::steady_clock::time_point now) {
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
    keepWithin(sessions, kMaximumLinksPerDevice, sessionId,
               [&](const Session& held) { return held.secureLink && held.deviceId == deviceId; });
}

} // namespace cardservice
