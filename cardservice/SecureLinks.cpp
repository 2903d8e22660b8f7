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
/// Used links of all devices together.
constexpr std::size_t kMaximumUsedLinks = 256;

/// Erases the least recently used session that `belongs` and is not `kept`, when more than `limit`
/// belong.
void keepWithin(std::vector<Session>& sessions, std::size_t limit, int kept,
                const std::function<bool(const Session&)>& belongs) {
    if (static_cast<std::size_t>(std::count_if(sessions.begin(), sessions.end(), belongs)) <= limit) {
        return;
    }
    auto oldest = sessions.end();
    for (auto held = sessions.begin(); held != sessions.end(); ++held) {
        if (belongs(*held) && held->address.sessionId != kept &&
            (oldest == sessions.end() || held->lastUsed < oldest->lastUsed)) {
            oldest = held;
        }
    }
    if (oldest != sessions.end()) {
        sessions.erase(oldest);
    }
}

bool isUnused(const Session& session) {
    return session.secureLink && session.deviceId.empty();
}

} // namespace

void SecureLinks::makeRoomForNewLink(std::vector<Session>& sessions) {
    keepWithin(sessions, kMaximumUnusedLinks - 1, 0, isUnused);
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
    keepWithin(sessions, kMaximumUsedLinks, sessionId,
               [](const Session& held) { return held.secureLink && !held.deviceId.empty(); });
}

} // namespace cardservice
